// Save from end to end: the real button, the real folder picker and message
// boxes driven as a user would, files on a tmpfs "USB stick".
#include "ui/main.h"

#include "support/modal_dialogs.h"
#include "support/stdout_capture.h"
#include "support/tmpfs_mount.h"

#include <QtTest>
#include <QtWidgets>

namespace {

QByteArray ReadFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

QStringList FilesIn(const QString &folder) {
  return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

}  // namespace

class TestSaveCommand : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void writesToTheRootOfTheChosenStick();
  void cancelWritesNothingAndShowsNothing();
  void unreadableIdentifierAsksToVerify_data();
  void unreadableIdentifierAsksToVerify();
  void failedFilesAreReportedOnStdoutAndInAnErrorBox();

 private:
  void setBox(const char *name, const QString &text) {
    window_->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
  }
  void clickSave() {
    QTest::mouseClick(window_->findChild<QPushButton *>(QStringLiteral("Bsave")), Qt::LeftButton);
  }

  TForm1 *window_ = nullptr;
  ModalDialogs *dialogs_ = nullptr;
};

void TestSaveCommand::init() {
  window_ = new TForm1;
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_));
  dialogs_ = new ModalDialogs;
}

void TestSaveCommand::cleanup() {
  delete dialogs_;
  delete window_;
}

void TestSaveCommand::writesToTheRootOfTheChosenStick() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick);
  const QString chosen = stick.filePath(QStringLiteral("backup/old"));
  QVERIFY(QDir().mkpath(chosen));

  // 11 characters but 12 bytes: the "ñ" cannot be split, so it gives way to a blank.
  setBox("SNAME", QString::fromUtf8("Canal Españ"));
  setBox("ServiceId", QStringLiteral("0042"));
  setBox("ETSID", QStringLiteral("2214"));
  QString pickerTitle;
  dialogs_->expect(ModalDialogs::chooseFolder(chosen, &pickerTitle));
  clickSave();

  QVERIFY(dialogs_->allHandled());
  QCOMPARE(dialogs_->unexpected(), QStringList());
  QCOMPARE(pickerTitle, QStringLiteral("Select USB disk"));
  QCOMPARE(FilesIn(stick.path()), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));
  QCOMPARE(ReadFile(stick.filePath("ProgName.txt")), QByteArray("Canal Espa "));
  QCOMPARE(ReadFile(stick.filePath("SID.txt")), QByteArray("0042"));
  QCOMPARE(ReadFile(stick.filePath("TSID.txt")), QByteArray("2214"));
  QCOMPARE(FilesIn(chosen), QStringList());
}

void TestSaveCommand::cancelWritesNothingAndShowsNothing() {
  QTemporaryDir stick;
  dialogs_->expect(ModalDialogs::cancelFolderPicker());
  StdoutCapture output;
  clickSave();

  QCOMPARE(dialogs_->handled(), 1);
  QCOMPARE(dialogs_->unexpected(), QStringList());
  QCOMPARE(FilesIn(stick.path()), QStringList());
  QCOMPARE(output.text(), QByteArray());
}

void TestSaveCommand::unreadableIdentifierAsksToVerify_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");

  QTest::newRow("empty Service ID") << "ServiceId" << "";
  QTest::newRow("empty TS ID") << "ETSID" << "";
  QTest::newRow("pasted sign alone") << "ServiceId" << "+";
  QTest::newRow("trailing blank") << "ETSID" << "12 ";
}

void TestSaveCommand::unreadableIdentifierAsksToVerify() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  setBox(box.toLatin1().constData(), text);

  ModalDialogs::SeenMessage message;
  dialogs_->expect(ModalDialogs::acknowledgeMessage(&message));
  clickSave();

  QCOMPARE(dialogs_->handled(), 1);
  QCOMPARE(dialogs_->unexpected(), QStringList());  // the picker never opened
  QCOMPARE(message.text, QStringLiteral("Verify parameters"));
  QCOMPARE(message.icon, int(QMessageBox::NoIcon));
  QCOMPARE(message.buttons, 1);
  QCOMPARE(message.title, QStringLiteral("tst_save_command"));
  QCOMPARE(window_->findChild<QLineEdit *>(box)->text(), text);
}

void TestSaveCommand::failedFilesAreReportedOnStdoutAndInAnErrorBox() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("ro,size=64k"));
  SKIP_UNLESS_MOUNTED(stick);

  ModalDialogs::SeenMessage message;
  dialogs_->expect(ModalDialogs::chooseFolder(stick.path()));
  dialogs_->expect(ModalDialogs::acknowledgeMessage(&message));
  StdoutCapture output;
  clickSave();

  QVERIFY(dialogs_->allHandled());
  QCOMPARE(dialogs_->unexpected(), QStringList());
  // Under Wine the stick reads as access denied (see WriteProtectedErrorNumber).
  const QString reason = WriteProtectedErrorNumber() == 150 ? QStringLiteral("Unknown Run-Time error : 150")
                                                            : QStringLiteral("Access denied");
  const QByteArray line = "File handling error occurred. Details: EInOutError/" + reason.toLatin1() +
                          StdoutLineBreak;
  QCOMPARE(output.text(), line + line + line);
  QCOMPARE(message.icon, int(QMessageBox::Critical));
  QCOMPARE(message.buttons, 1);
  QCOMPARE(message.text.split(QLatin1Char('\n')),
           QStringList({"These parameter files could not be saved:", "ProgName.txt: " + reason,
                        "SID.txt: " + reason, "TSID.txt: " + reason}));
  QVERIFY(!message.informativeText.isEmpty());
}

QTEST_MAIN(TestSaveCommand)
#include "tst_save_command.moc"
