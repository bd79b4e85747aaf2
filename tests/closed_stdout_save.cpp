// Run by tst_save_command with a standard output whose reader is gone (the
// window started as "kestran-editor | true"): saves to the write-protected
// stick named by KESTRAN_STICK, and checks that every file was tried and the
// error box shown. Its own log goes to a file (-o), never to standard output.
#include "ui/main.h"

#include "support/modal_dialogs.h"

#include <QtTest>
#include <QtWidgets>

class ClosedStdoutSave : public QObject {
  Q_OBJECT

 private slots:
  void saveToWriteProtectedStick();
};

void ClosedStdoutSave::saveToWriteProtectedStick() {
  const QString stick = qEnvironmentVariable("KESTRAN_STICK");
  QVERIFY2(!stick.isEmpty(), "KESTRAN_STICK names no stick");
  TForm1 window;
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));

  ModalDialogs dialogs;
  ModalDialogs::SeenMessage message;
  dialogs.expect(ModalDialogs::chooseFolder(stick));
  dialogs.expect(ModalDialogs::acknowledgeMessage(&message));
  QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Bsave")), Qt::LeftButton);

  QVERIFY(dialogs.allHandled());
  QCOMPARE(dialogs.unexpected(), QStringList());
  QCOMPARE(message.icon, int(QMessageBox::Critical));
  QCOMPARE(message.text.split(QLatin1Char('\n')),
           QStringList({"These parameter files could not be saved:",
                        "ProgName.txt: The stick is write-protected. (error 150)",
                        "SID.txt: The stick is write-protected. (error 150)",
                        "TSID.txt: The stick is write-protected. (error 150)"}));
}

QTEST_MAIN(ClosedStdoutSave)
#include "closed_stdout_save.moc"
