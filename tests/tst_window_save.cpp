// Save from end to end: the real button, files on a tmpfs "USB stick". The
// folder picker and the message boxes are answered through the window's
// MessageBoxes and FolderPicker, and the real ones driven as a user would where what is
// checked is the dialog itself: how the picker closes, its name box, Escape
// and Enter on the system-disk question.
#include "ui/main.h"

#include "core/stick/drive_root.h"

#include "support/environment_override.h"
#include "support/failing_stdout.h"
#include "support/modal_dialogs.h"
#include "support/not_fat32_stick.h"
#include "support/other_save.h"
#include "support/strip_link.h"
#include "support/system_answers.h"
#include "support/system_features.h"
#include "support/tmpfs_mount.h"
#include "support/taken_names.h"
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>
#include <optional>

namespace {

const QStringList ParameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};

// Removes parameter files that a faulty save put into a folder of the machine
// (such as "/") which had none before the test.
class StrayFileSweeper {
 public:
  explicit StrayFileSweeper(const QString &folder) : folder_(folder) {
    for (const QString &name : ParameterFiles)
      if (!QFile::exists(folder + "/" + name)) absent_ << name;
  }
  ~StrayFileSweeper() {
    for (const QString &name : std::as_const(absent_)) QFile::remove(folder_ + "/" + name);
  }
  // The parameter files that were not there before and are now.
  QStringList strays() const {
    QStringList found;
    for (const QString &name : absent_)
      if (QFileInfo::exists(folder_ + "/" + name)) found << name;
    return found;
  }

 private:
  QString folder_;
  QStringList absent_;
};

QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList filesIn(const QString &folder) {
  return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// The class names of the shown windows besides `window`, popups included.
QStringList visibleWindowsOtherThan(const QWidget *window) {
  QStringList shown;
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (const QWidget *other : windows)
    if (other != window && other->isVisible()) shown << other->metaObject()->className();
  return shown;
}

}  // namespace

class TestWindowSave : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void writesToTheRootOfTheChosenStick();
  void cancelWritesNothingAndShowsNothing();
  void unreadableIdentifierAsksToVerify_data();
  void unreadableIdentifierAsksToVerify();
  void failedFilesAreReportedOnStdoutAndInAnErrorBox();
  void fullStickIsSaidInPlainWords_data();
  void fullStickIsSaidInPlainWords();
  void drivesFolderWritesNothingAndAsksForTheStick_data();
  void drivesFolderWritesNothingAndAsksForTheStick();
  void pickerClosedAnyWayLeavesNothingBehind_data();
  void pickerClosedAnyWayLeavesNothingBehind();
  void systemDiskRootIsWrittenOnlyAfterYes_data();
  void systemDiskRootIsWrittenOnlyAfterYes();
  void linkOnTheStickStillWritesToTheStick();
  void closedStandardOutputNeitherEndsNorFailsTheSave();
  void viewOfTheSystemIsRefused_data();
  void viewOfTheSystemIsRefused();
  void anotherSaveRunningIsReported();
  void waitForAnotherSaveIsNoSilentStick();
  void takenNameWritesNothing_data();
  void takenNameWritesNothing();
  void stickNotFat32IsWrittenOnlyAfterYes_data();
  void stickNotFat32IsWrittenOnlyAfterYes();

 private:
  WindowDriver window_;
};

// CTest runs this program in a mount namespace of its own, which began with a
// copy of the sticks of the tests running beside it.
void TestWindowSave::initTestCase() { letGoOfOtherTestsSticks(); }

void TestWindowSave::init() { QVERIFY(window_.open()); }

void TestWindowSave::cleanup() { window_.close(); }

void TestWindowSave::writesToTheRootOfTheChosenStick() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick);
  const QString chosen = stick.filePath(QStringLiteral("backup/old"));
  QVERIFY(QDir().mkpath(chosen));

  // 11 characters but 12 bytes: the "ñ" cannot be split, so it gives way to a blank.
  window_.typeInto(window_.nameBox(), QString::fromUtf8("Canal Españ"));
  window_.typeInto(window_.serviceIdBox(), QStringLiteral("0042"));
  window_.typeInto(window_.tsIdBox(), QStringLiteral("2214"));
  // The real picker: the folder typed into it, then Choose.
  ModalDialogs::SeenPicker picker;
  window_.dialogs().expect(ModalDialogs::chooseFolder(chosen, &picker));
  window_.clickSave();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(picker.title, QStringLiteral("Select USB disk"));
  QCOMPARE(filesIn(stick.path()), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));
  QCOMPARE(readFile(stick.filePath("ProgName.txt")), QByteArray("Canal Espa "));
  QCOMPARE(readFile(stick.filePath("SID.txt")), QByteArray("0042"));
  QCOMPARE(readFile(stick.filePath("TSID.txt")), QByteArray("2214"));
  QCOMPARE(filesIn(chosen), QStringList());
}

void TestWindowSave::cancelWritesNothingAndShowsNothing() {
  QTemporaryDir stick;
  window_.cancelPicker();
  const QByteArray printed = window_.clickSavePrinting();

  QCOMPARE(window_.pickers().size(), 1);
  QCOMPARE(window_.messages().size(), 0);
  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(filesIn(stick.path()), QStringList());
  QCOMPARE(printed, QByteArray());
}

void TestWindowSave::unreadableIdentifierAsksToVerify_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("realBox");  // closed with Enter; else answered ahead

  QTest::newRow("empty Service ID") << "ServiceId"
                                    << "" << false;
  QTest::newRow("empty TS ID") << "ETSID"
                               << "" << false;
  QTest::newRow("pasted sign alone") << "ServiceId"
                                     << "+" << false;
  QTest::newRow("trailing blank") << "ETSID"
                                  << "12 " << false;
  QTest::newRow("empty TS ID, the real box") << "ETSID"
                                             << "" << true;
}

void TestWindowSave::unreadableIdentifierAsksToVerify() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  QFETCH(bool, realBox);
  // Pasted: the boxes take no such keys.
  window_.control<QLineEdit>(box)->setText(text);

  ModalDialogs::SeenMessage message;
  if (realBox)
    window_.dialogs().expect(ModalDialogs::pressOnMessage(Qt::Key_Return, &message));
  else
    window_.answerMessage();
  window_.clickSave();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(window_.pickers().size(), 0);  // the picker never opened
  QCOMPARE(window_.messages().size(), realBox ? 0 : 1);
  if (!realBox) message = window_.messages().value(0);
  QCOMPARE(message.answer, QMessageBox::Ok);
  QCOMPARE(message.text, QStringLiteral("Verify parameters"));
  QCOMPARE(message.icon, QMessageBox::NoIcon);
  QCOMPARE(message.buttonTexts, QStringList({"OK"}));
  QCOMPARE(message.title, QStringLiteral("tst_window_save"));
  QCOMPARE(window_.control<QLineEdit>(box)->text(), text);
}

void TestWindowSave::failedFilesAreReportedOnStdoutAndInAnErrorBox() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("ro,size=64k"));
  SKIP_UNLESS_MOUNTED(stick);

  window_.answerPicker(stick.path());
  window_.answerMessage();
  const QByteArray printed = window_.clickSavePrinting();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  const auto message = window_.messages().value(0);
  // Under Wine the stick reads as access denied (see writeProtectedErrorNumber).
  const QString reason = writeProtectedErrorNumber() == 150
                             ? QStringLiteral("Unknown Run-Time error : 150")
                             : QStringLiteral("Access denied");
  const QByteArray line =
      "File handling error occurred. Details: EInOutError/" + reason.toLatin1() + StdoutLineBreak;
  QCOMPARE(printed, line + line + line);
  QCOMPARE(message.icon, QMessageBox::Critical);
  QCOMPARE(message.buttonTexts, QStringList({"OK"}));
  // The box says what happened in words to act on, with the number for support.
  const QString plain =
      writeProtectedErrorNumber() == 150
          ? QStringLiteral("The stick is write-protected. (error 150)")
          : QStringLiteral("The stick does not allow this file to be written. (error 5)");
  QCOMPARE(message.text.split(QLatin1Char('\n')),
           QStringList(
               {"These parameter files could not be saved:", "ProgName.txt: not written: " + plain,
                "SID.txt: not written: " + plain, "TSID.txt: not written: " + plain}));
  QVERIFY(!message.informativeText.isEmpty());
}

void TestWindowSave::fullStickIsSaidInPlainWords_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("heading");
  QTest::addColumn<QString>("happened");

  QTest::newRow("English") << 0 << "These parameter files could not be saved:"
                           << "not written: The stick is full. (error 101)";
  QTest::newRow("Spanish") << 1
                           << QString::fromUtf8(
                                  "No se han podido guardar estos archivos de parámetros:")
                           << QString::fromUtf8("no escrito: La memoria está llena. (error 101)");
}

void TestWindowSave::fullStickIsSaidInPlainWords() {
  QFETCH(int, language);
  QFETCH(QString, heading);
  QFETCH(QString, happened);
  QTemporaryDir mountPoint;
  // One page: no room for all three files, so none is written.
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=4k"));
  SKIP_UNLESS_MOUNTED(stick);
  window_.chooseLanguage(language);

  window_.answerPicker(stick.path());
  window_.answerMessage();
  // The standard-output lines keep their fixed English text, checked above.
  window_.clickSavePrinting();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  const auto message = window_.messages().value(0);
  QCOMPARE(message.icon, QMessageBox::Critical);
  QCOMPARE(message.text.split(QLatin1Char('\n')),
           QStringList({heading, "ProgName.txt: " + happened, "SID.txt: " + happened,
                        "TSID.txt: " + happened}));
}

void TestWindowSave::drivesFolderWritesNothingAndAsksForTheStick_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("message");

  QTest::newRow("English") << 0
                           << "%1 only lists the drives; it is not a USB disk. Nothing was saved.\n"
                              "Pick the USB disk itself.";
  QTest::newRow("Spanish") << 1
                           << QString::fromUtf8(
                                  "%1 solo muestra las unidades; no es una memoria USB. No se ha "
                                  "guardado nada.\nElija la propia memoria USB.");
}

void TestWindowSave::drivesFolderWritesNothingAndAsksForTheStick() {
  QFETCH(int, language);
  QFETCH(QString, message);
  // The start folder only holds the drives' mount points; its file system is
  // the computer's own ("/" here), which must not receive the files.
  if (kestran::drivesFolder() == "/")
    QSKIP("no folder of mount points (such as /media) exists here");
  StrayFileSweeper systemRoot(QStringLiteral("/"));
  window_.chooseLanguage(language);
  // The folder the picker opens on is chosen as it is.
  const QString startFolder =
      QString::fromStdU16String(kestran::drivesFolder().generic_u16string());
  window_.answerPicker(startFolder);
  window_.answerMessage();
  // Where the test has a mount namespace of its own, a refusal that broke
  // meets a read-only disk rather than the machine's own.
  const ReadOnlyWhileAlive machine(startFolder);
  const QByteArray written = window_.clickSavePrinting();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(window_.pickers().value(0).folder, startFolder);
  QCOMPARE(window_.messages().size(), 1);
  const auto seen = window_.messages().value(0);
  QCOMPARE(seen.text, message.arg(QDir::toNativeSeparators(startFolder)));
  QCOMPARE(seen.title, QStringLiteral("tst_window_save"));
  QCOMPARE(seen.icon, QMessageBox::Warning);
  QCOMPARE(seen.buttonTexts.size(), 1);
  QCOMPARE(written, QByteArray());
  QCOMPARE(systemRoot.strays(), QStringList());
  QCOMPARE(filesIn(startFolder), QStringList());
}

void TestWindowSave::pickerClosedAnyWayLeavesNothingBehind_data() {
  QTest::addColumn<int>("closing");
  QTest::addColumn<QString>("typed");  // below the stick's root
  QTest::addColumn<bool>("saved");

  using Closing = ModalDialogs::Closing;
  QTest::newRow("Choose") << int(Closing::Choose) << "backup/" << true;
  // The list offers the folder typed in full, and "backup2" after it.
  QTest::newRow("Return, list open") << int(Closing::ReturnWithListOpen) << "backup" << true;
  QTest::newRow("Cancel") << int(Closing::Cancel) << "backup/" << false;
  QTest::newRow("Escape, list open") << int(Closing::EscapeWithListOpen) << "backup" << false;
}

void TestWindowSave::pickerClosedAnyWayLeavesNothingBehind() {
  QFETCH(int, closing);
  QFETCH(QString, typed);
  QFETCH(bool, saved);
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick);
  QVERIFY(QDir(stick.path()).mkdir(QStringLiteral("backup")));
  QVERIFY(QDir(stick.path()).mkdir(QStringLiteral("backup2")));
  QPushButton *save = window_.saveButton();
  QLineEdit *serviceId = window_.serviceIdBox();

  window_.dialogs().expect(
      ModalDialogs::closeFolderPicker(ModalDialogs::Closing(closing), stick.filePath(typed)));
  window_.clickSave();
  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(filesIn(stick.path()), saved ? ParameterFiles : QStringList());

  // Nothing of the picker stays over the window, and the focus is back on
  // the button that opened it.
  QCOMPARE(QApplication::activePopupWidget(), nullptr);
  QTRY_COMPARE(visibleWindowsOtherThan(window_.window()), QStringList());
  QTRY_COMPARE(QApplication::activeWindow(), window_.window());
  QCOMPARE(QApplication::focusWidget(), save);
  // The next click and keys reach the window as the system delivers them.
  QWindow *window = window_.window()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                    serviceId->mapTo(window_.window(), serviceId->rect().center()));
  QCOMPARE(QApplication::focusWidget(), serviceId);
  serviceId->selectAll();
  QTest::keyClick(window, '7');
  QCOMPARE(serviceId->text(), QStringLiteral("7"));

  // The next Save starts afresh at the drives' folder: nothing typed or
  // selected there that Return would take for the last stick.
  ModalDialogs::SeenPicker second;
  window_.dialogs().expect(ModalDialogs::cancelFolderPicker(&second));
  window_.clickSave();
  QCOMPARE(window_.dialogMismatches(), QStringList());
  QVERIFY(second.wasPicker);
  // Where drives have letters, the start (Windows' This PC) is a place only
  // the system's own picker shows.
  if (systemHas(SystemFeature::DriveFolders)) {
    QCOMPARE(second.folder, QString::fromStdU16String(kestran::drivesFolder().generic_u16string()));
    QCOMPARE(second.wouldChoose, QStringList({second.folder}));
  }
  QCOMPARE(second.typed, QString());
  for (const QString &file : std::as_const(second.wouldChoose))
    QVERIFY2(!file.startsWith(stick.path()), qPrintable(file));
}

void TestWindowSave::systemDiskRootIsWrittenOnlyAfterYes_data() {
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("answer");  // "Escape" and "Enter": keys on the real box
  QTest::addColumn<bool>("realBox");    // else answered through MessageBoxes
  QTest::addColumn<QString>("root");

  QTest::newRow("home folder, No") << "<home>/Desktop" << 0 << "No" << true << "<home>";
  QTest::newRow("home folder, Escape, Spanish")
      << "<home>/Desktop" << 1 << "Escape" << true << "<home>";
  // No is the default: Enter as the box opens answers No.
  QTest::newRow("home folder, Enter") << "<home>/Desktop" << 0 << "Enter" << true << "<home>";
  QTest::newRow("home folder, Yes") << "<home>/Desktop" << 0 << "Yes" << true << "<home>";
  QTest::newRow("empty mount point, No") << "<home>/media/STICK" << 0 << "No" << false << "<home>";
  QTest::newRow("home disk's root, Spanish") << "<home>" << 1 << "No" << false << "<home>";
  QTest::newRow("system root, No") << "/" << 0 << "No" << false << "/";
}

void TestWindowSave::systemDiskRootIsWrittenOnlyAfterYes() {
  SKIP_UNLESS_SYSTEM_HAS(HomeOnAStick);
  QFETCH(QString, chosen);
  QFETCH(int, language);
  QFETCH(QString, answer);
  QFETCH(bool, realBox);
  QFETCH(QString, root);

  // A tmpfs holds the home folder, which makes it a system disk for the save.
  QTemporaryDir homeMount;
  TmpfsMount homeDisk(homeMount.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(homeDisk);
  const EnvironmentOverride home("HOME", QFile::encodeName(homeDisk.path()));
  chosen.replace("<home>", homeDisk.path());
  root.replace("<home>", homeDisk.path());
  QVERIFY(QDir().mkpath(chosen));
  StrayFileSweeper stray(root);

  window_.chooseLanguage(language);
  window_.answerPicker(chosen);
  ModalDialogs::SeenMessage seen;
  ModalDialogs::Action onTheBox;
  if (!realBox)
    window_.answerMessage(answer == "Yes" ? QMessageBox::Yes : QMessageBox::No);
  else if (answer == "Escape")
    onTheBox = ModalDialogs::pressOnMessage(Qt::Key_Escape, &seen);
  else if (answer == "Enter")
    onTheBox = ModalDialogs::pressOnMessage(Qt::Key_Return, &seen);
  else
    onTheBox =
        ModalDialogs::answerMessage(answer == "Yes" ? QMessageBox::Yes : QMessageBox::No, &seen);
  // While the question is open nothing is being saved, and the strip does
  // not say otherwise.
  QString stripWhileAsked = QStringLiteral("<not asked>");
  if (onTheBox)
    window_.dialogs().expect([this, &stripWhileAsked, onTheBox](QWidget *box) {
      stripWhileAsked = stripText(window_.strip());
      onTheBox(box);
    });
  // A No must leave the disk as it is: where the test has a mount namespace
  // of its own, it is read-only for a No that broke.
  std::optional<ReadOnlyWhileAlive> unchanged;
  if (answer != "Yes") unchanged.emplace(root);
  const QByteArray written = window_.clickSavePrinting();
  unchanged.reset();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  // What the question showed, from the real box or the one answered ahead.
  QCOMPARE(window_.messages().size(), realBox ? 0 : 1);
  if (!realBox) seen = window_.messages().value(0);
  QCOMPARE(seen.answer, answer == "Yes" ? QMessageBox::Yes : QMessageBox::No);
  QCOMPARE(seen.icon, QMessageBox::Question);
  QCOMPARE(seen.title, QStringLiteral("tst_window_save"));
  // A folder below the root is named with the root it would write to.
  const QString expected =
      chosen == root
          ? (language == 1
                 ? QString::fromUtf8("%1 está en el disco del sistema del propio ordenador, no en "
                                     "una memoria USB.\n¿Guardar de todos modos los tres archivos "
                                     "de parámetros en %1?")
                 : QStringLiteral("%1 is on the computer's own system disk, not on a USB disk.\n"
                                  "Save the three parameter files in %1 anyway?"))
                .arg(root)
          : (language == 1
                 ? QString::fromUtf8("%1 no es una memoria USB montada: los archivos irían a %2, "
                                     "en este ordenador.\n¿Guardar de todos modos los tres "
                                     "archivos de parámetros en %2?")
                 : QStringLiteral("%1 is not a mounted USB disk: the files would go to %2 on this "
                                  "computer.\nSave the three parameter files in %2 anyway?"))
                .arg(chosen, root);
  QCOMPARE(seen.text, expected);
  // A folder left behind by a stick leads back to the stick first.
  const QString plugInAgain = language == 1 ? QString::fromUtf8(
                                                  "Conecte de nuevo la memoria USB y elija "
                                                  "su carpeta.")
                                            : QStringLiteral(
                                                  "Plug the USB disk in again, then choose its "
                                                  "folder.");
  QCOMPARE(seen.informativeText, chosen == root ? QString() : plugInAgain);
  QCOMPARE(seen.buttonTexts.size(), 2);
  QVERIFY(seen.buttonTexts.contains(language == 1 ? QString::fromUtf8("&Sí") : "&Yes"));
  QVERIFY(seen.buttonTexts.contains("&No"));
  QCOMPARE(seen.defaultButton, QMessageBox::No);
  QCOMPARE(seen.escapeButton, QMessageBox::No);
  QCOMPARE(written, QByteArray());

  if (realBox) QCOMPARE(stripWhileAsked, QString());
  if (answer == "Yes") {
    QCOMPARE(filesIn(root), ParameterFiles);
    QCOMPARE(readFile(root + "/ProgName.txt"), QByteArray("TV ZEK 1   "));
    QVERIFY2(
        stripText(window_.strip())
            .startsWith(QString::fromUtf8("Saved and checked: TV ZEK 1 · SID 1 · TS ID 2210 on ")),
        qPrintable(stripText(window_.strip())));
  } else {
    QCOMPARE(stray.strays(), QStringList());
    // No (or Escape, or Enter on the default) is a save that wrote nothing.
    QCOMPARE(stripText(window_.strip()), language == 1
                                             ? QString::fromUtf8("No se ha guardado nada.")
                                             : QStringLiteral("Nothing was saved."));
  }
}

void TestWindowSave::linkOnTheStickStillWritesToTheStick() {
  SKIP_UNLESS_SYSTEM_HAS(FolderLinksBetweenSticks);
  // Backup on the stick is a link to a folder on another file system.
  QTemporaryDir stickMount;
  QTemporaryDir elsewhereMount;
  TmpfsMount stick(stickMount.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick);
  TmpfsMount elsewhere(elsewhereMount.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(elsewhere);
  QVERIFY(QDir(elsewhere.path()).mkdir("target"));
  QVERIFY(QFile::link(elsewhere.path() + "/target", stick.path() + "/Backup"));

  window_.answerPicker(stick.path() + "/Backup");
  window_.clickSave();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(filesIn(stick.path()), ParameterFiles);
  QCOMPARE(readFile(stick.path() + "/TSID.txt"), QByteArray("2210"));
  QCOMPARE(filesIn(elsewhere.path()), QStringList());
  QCOMPARE(filesIn(elsewhere.path() + "/target"), QStringList());
}

void TestWindowSave::closedStandardOutputNeitherEndsNorFailsTheSave() {
  SKIP_UNLESS_SYSTEM_HAS(BrokenPipeSignal);
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("ro,size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  QTemporaryDir logs;
  const QString log = logs.filePath("save.txt");
  const EnvironmentOverride stickPath("KESTRAN_STICK", QFile::encodeName(stick.path()));

  // Standard output is a pipe whose reading end is closed before the save
  // starts: the first error line meets a broken pipe. Standard error stays
  // the test's own.
  QProcess save;
  save.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  FailingStdout output(FailingStdout::UnreadPipe);
  output.giveTo(save);
  save.start(QStringLiteral(KESTRAN_CLOSED_STDOUT_SAVE), {"-o", log + ",txt"});
  QVERIFY2(save.waitForStarted(), qPrintable(save.errorString()));
  if (!save.waitForFinished(60000)) {
    save.kill();
    save.waitForFinished();
    QFAIL("the save did not end within a minute");
  }
  QFile report(log);
  const QByteArray childLog = report.open(QIODevice::ReadOnly) ? report.readAll() : QByteArray();
  QVERIFY2(save.exitStatus() == QProcess::NormalExit,
           qPrintable(QStringLiteral("the save was ended by signal %1").arg(save.exitCode())));
  QVERIFY2(save.exitCode() == 0, childLog.constData());
  QVERIFY2(childLog.contains("PASS   : ClosedStdoutSave::saveToWriteProtectedStick()"),
           childLog.constData());
}

void TestWindowSave::viewOfTheSystemIsRefused_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("text");

  QTest::newRow("English")
      << 0
      << "/proc is not a disk but a view of the system (proc). Nothing was saved.\n"
         "Pick the USB disk.";
  QTest::newRow("Spanish")
      << 1
      << QString::fromUtf8(
             "/proc no es un disco sino una vista del sistema (proc). No se ha "
             "guardado nada.\nElija la memoria USB.");
}

void TestWindowSave::viewOfTheSystemIsRefused() {
  SKIP_UNLESS_SYSTEM_HAS(KernelViews);
  QFETCH(int, language);
  QFETCH(QString, text);
  if (QStorageInfo(QStringLiteral("/proc")).fileSystemType() != "proc")
    QSKIP("/proc is no proc mount on this machine");
  window_.chooseLanguage(language);

  window_.answerPicker(QStringLiteral("/proc"));
  window_.answerMessage();
  const QByteArray printed = window_.clickSavePrinting();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  const auto refusal = window_.messages().value(0);
  QCOMPARE(refusal.text, text);
  QCOMPARE(refusal.icon, QMessageBox::Warning);
  QCOMPARE(printed, QByteArray());
  QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/ProgName.txt")));
  // Nothing was written, and the strip says so under the box.
  QCOMPARE(stripText(window_.strip()), language == 1 ? QString::fromUtf8("No se ha guardado nada.")
                                                     : QStringLiteral("Nothing was saved."));
}

void TestWindowSave::waitForAnotherSaveIsNoSilentStick() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  // The other save ends 4.5 s on, within the wait for its lock, but longer
  // than a stick may stay silent: the waiting is the lock's, not the stick's.
  const OtherSave other(stick.path(), std::chrono::milliseconds(4500));
  QVERIFY(other.holds());

  window_.answerPicker(stick.path());
  window_.pressSave();
  QStringList shown;
  const bool ended = QTest::qWaitFor(
      [&] {
        const QString text = stripText(window_.strip());
        if (shown.isEmpty() || shown.last() != text) shown << text;
        return !window_.window()->isSaving();
      },
      WindowDriver::SaveWaitMs);
  QVERIFY(ended);
  QCOMPARE(window_.dialogMismatches(), QStringList());
  QVERIFY2(shown.filter(QStringLiteral("does not answer")).isEmpty(), qPrintable(shown.join('\n')));
  QCOMPARE(window_.messages().size(), 0);
  QCOMPARE(filesIn(stick.path()), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));
}

void TestWindowSave::anotherSaveRunningIsReported() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  // Another save (another window, a script) holds the stick all along.
  const OtherSave other(stick.path());
  QVERIFY(other.holds());

  window_.answerPicker(stick.path());
  window_.answerMessage();
  const QByteArray printed = window_.clickSavePrinting();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  const auto refusal = window_.messages().value(0);
  QCOMPARE(refusal.text, "Another save to " + QDir::toNativeSeparators(stick.path()) +
                             " is still running. Nothing was saved.\n"
                             "Wait for it to end, then save again.");
  QCOMPARE(refusal.icon, QMessageBox::Warning);
  QCOMPARE(filesIn(stick.path()), QStringList());
  QCOMPARE(printed, QByteArray());
  QCOMPARE(stripText(window_.strip()), QStringLiteral("Nothing was saved."));
}

void TestWindowSave::takenNameWritesNothing_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("onSystemDisk");
  const QStringList names{"ProgName.txt", "SID.txt", "TSID.txt"};
  int row = 0;
  for (const QString &kind : TakenName::kinds()) {
    const QString &name = names.at(row++ % 3);
    QTest::newRow(qPrintable(kind + " at " + name)) << kind << name << false;
  }
  // A disk the save would only ask about: the refusal comes first, and no
  // "Save anyway?" before it.
  QTest::newRow("folder at SID.txt on the system disk") << "folder"
                                                        << "SID.txt" << true;
}

void TestWindowSave::takenNameWritesNothing() {
  QFETCH(QString, kind);
  QFETCH(QString, name);
  QFETCH(bool, onSystemDisk);
  if (onSystemDisk) SKIP_UNLESS_SYSTEM_HAS(HomeOnAStick);
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  // With the home folder on the stick, the stick is the user's own disk.
  std::optional<EnvironmentOverride> home;
  if (onSystemDisk) home.emplace("HOME", QFile::encodeName(stick.path()));
  // The stick holds an earlier set; the other names must keep it.
  const QStringList names{"ProgName.txt", "SID.txt", "TSID.txt"};
  for (const QString &file : names)
    if (file != name) QVERIFY(writeFile(stick.filePath(file), "OLD"));
  const TakenName taken(kind, stick.filePath(name));
  if (!taken.skipReason().isEmpty()) QSKIP(qPrintable(taken.skipReason()));

  window_.answerPicker(stick.path());
  window_.answerMessage();
  const QByteArray written = window_.clickSavePrinting();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  QCOMPARE(window_.messages().size(), 1);
  const auto refusal = window_.messages().value(0);
  QCOMPARE(refusal.icon, QMessageBox::Warning);
  const QString root = QDir::toNativeSeparators(stick.path());
  QVERIFY2(refusal.text.startsWith(name + " on " + root + " is ") &&
               refusal.text.contains("Nothing was saved.\nRemove or rename it on the USB disk"),
           qPrintable(refusal.text));
  for (const QString &file : names)
    if (file != name) QCOMPARE(readFile(stick.filePath(file)), QByteArray("OLD"));
  QCOMPARE(taken.harmDone(), QString());
  QCOMPARE(written, QByteArray());
  QCOMPARE(stripText(window_.strip()), QStringLiteral("Nothing was saved."));
}

void TestWindowSave::stickNotFat32IsWrittenOnlyAfterYes_data() {
  QTest::addColumn<QString>("format");  // as the system names it, and the question
  QTest::addColumn<QString>("answer");  // Yes, No, or Enter on the box as it opens

  QTest::newRow("NTFS, No") << "NTFS"
                            << "No";
  QTest::newRow("NTFS, Yes") << "NTFS"
                             << "Yes";
  QTest::newRow("FAT, Enter") << "FAT"
                              << "Enter";
  QTest::newRow("FAT, Yes") << "FAT"
                            << "Yes";
}

void TestWindowSave::stickNotFat32IsWrittenOnlyAfterYes() {
  QFETCH(QString, format);
  QFETCH(QString, answer);
  const NotFat32Stick stick = notFat32Stick(format);
  if (stick.root.isEmpty()) QSKIP(qPrintable(stick.skipReason));

  window_.answerPicker(stick.root);
  ModalDialogs::SeenMessage seen;
  window_.dialogs().expect(answer == "Enter"
                               ? ModalDialogs::pressOnMessage(Qt::Key_Return, &seen)
                               : ModalDialogs::answerMessage(
                                     answer == "Yes" ? QMessageBox::Yes : QMessageBox::No, &seen));
  window_.clickSave();

  QCOMPARE(window_.dialogMismatches(), QStringList());
  const QString root = QDir::toNativeSeparators(stick.root);
  QCOMPARE(seen.icon, QMessageBox::Question);
  QCOMPARE(seen.text, QStringLiteral("%1 is formatted as %2. The KESTRAN reads only USB sticks "
                                     "formatted as FAT32, so it would not find these files.\n"
                                     "Save anyway?")
                          .arg(root, format));
  QCOMPARE(seen.defaultButton, QMessageBox::No);
  if (answer != "Yes") {
    QCOMPARE(filesIn(stick.root), QStringList());
    QCOMPARE(stripText(window_.strip()), QStringLiteral("Nothing was saved."));
    return;
  }
  QCOMPARE(filesIn(stick.root), ParameterFiles);
  QCOMPARE(readFile(stick.root + "/ProgName.txt"), QByteArray("TV ZEK 1   "));
  const QString strip = stripText(window_.strip());
  QVERIFY2(
      strip.startsWith(QString::fromUtf8("Saved and checked: TV ZEK 1 · SID 1 · TS ID 2210 on %1 "
                                         "(%2: the modulator will not read it)")
                           .arg(root, format)),
      qPrintable(strip));
}

QTEST_MAIN(TestWindowSave)
#include "tst_window_save.moc"
