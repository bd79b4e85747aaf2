// Save from end to end: the real button, the real folder picker and message
// boxes driven as a user would, files on a tmpfs "USB stick".
#include "ui/main.h"

#include "core/stick/drive_root.h"

#include "support/environment_override.h"
#include "support/modal_dialogs.h"
#include "support/other_save.h"
#include "support/stdout_capture.h"
#include "support/tmpfs_mount.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

#ifndef Q_OS_WIN
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. posix_spawn hands it to the child process, which
// is how KESTRAN_STICK gets there.
extern char **environ;
#endif

namespace {

// Kept in alphabetical order, because tests compare it directly with FilesIn(), which sorts by
// name.
const QStringList ParameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};

// Removes parameter files that a faulty save put into a folder of the machine
// (such as "/") which had none before the test.
class StrayFileSweeper {
 public:
  // Build this before the save: it records which names are absent at that moment. A name that
  // already exists in the folder is not recorded, so the destructor leaves that file alone.
  explicit StrayFileSweeper(const QString &folder) : folder_(folder) {
    for (const QString &name : ParameterFiles)
      if (!QFile::exists(folder + "/" + name)) absent_ << name;
  }
  // Runs as well when a failed QCOMPARE returns early from the test, so the folder is tidied
  // either way. Removing a name that never appeared just returns false, which is ignored.
  ~StrayFileSweeper() {
    for (const QString &name : std::as_const(absent_)) QFile::remove(folder_ + "/" + name);
  }
  // The parameter files that were not there before and are now.
  QStringList strays() const {
    // Checks the recorded names again. An empty result means that none of the names absent at
    // construction has turned up since.
    QStringList found;
    for (const QString &name : absent_)
      if (QFileInfo::exists(folder_ + "/" + name)) found << name;
    return found;
  }

 private:
  QString folder_;
  QStringList absent_;
};

// A file that cannot be opened gives "<missing>" rather than an empty array, so a failed
// comparison tells an absent file from an empty one.
QByteArray ReadFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

QStringList FilesIn(const QString &folder) {
  // Hidden and System bring in dot files and, on Unix, special files and broken links, so
  // leftovers of a save show up too. Folders are not listed, so a stick holding just "backup"
  // counts as empty here. A folder that does not exist also gives an empty list.
  return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// The class names of the shown windows besides `window`, popups included.
QStringList VisibleWindowsOtherThan(const QWidget *window) {
  // Names instead of a count: when a comparison fails, the log says which kind of window stayed
  // open.
  QStringList shown;
  const QWidgetList windows = QApplication::topLevelWidgets();
  // topLevelWidgets() also returns hidden windows, so visibility has to be asked for each one.
  for (const QWidget *other : windows)
    if (other != window && other->isVisible()) shown << other->metaObject()->className();
  return shown;
}

}  // namespace

// QtTest runs init() before and cleanup() after each test function, and again for each row of its
// _data function, so tests share no window and no queue of dialogs. The pattern is the same
// throughout: queue the expected dialogs in the order they will open, click Save, then check what
// was handled, what the dialogs showed and what lies on disk. The queue must be filled first,
// because the dialogs open and close inside the click.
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

 private:
  void chooseSpanish() {
    // Uses the keyboard, not setCurrentIndex(): a key press makes the box emit activated() as it
    // does for a user, which a change from code does not. One Down reaches Spanish from the row
    // before it, where a new window starts.
    auto *languageBox = window_->findChild<QComboBox *>(QStringLiteral("Cbidioma"));
    languageBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(languageBox, Qt::Key_Down);
  }
  void setBox(const char *name, const QString &text) {
    // The name is the widget's objectName; a name that matches nothing gives a null pointer and a
    // crash. setText() keeps text that a validator would refuse from the keyboard, as a paste-like
    // input such as "+" needs.
    window_->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text);
  }
  void clickSave() {
    // Returns after the save and its dialogs are over, so the caller can check results on the next
    // line.
    QTest::mouseClick(window_->findChild<QPushButton *>(QStringLiteral("Bsave")), Qt::LeftButton);
  }
  void switchLanguage(int index) {
    auto *languageBox = window_->findChild<QComboBox *>(QStringLiteral("Cbidioma"));
    languageBox->setFocus(Qt::TabFocusReason);
    // One key press moves one row, so this reaches a neighbouring row: from 0 to 1 it presses
    // Down, from 1 to 0 Up. With the current row as index it would still press Up, which is why
    // callers skip it for language 0.
    QTest::keyClick(languageBox, index > languageBox->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
  }

  // Owned by the fixture: made in init(), deleted in cleanup(), new for each test and data row.
  TForm1 *window_ = nullptr;
  ModalDialogs *dialogs_ = nullptr;
};

void TestSaveCommand::init() {
  window_ = new TForm1;
  window_->show();
  // Key clicks and the focus checks need an active window, so wait for the window system before
  // going on.
  QVERIFY(QTest::qWaitForWindowActive(window_));
  // Made last, once the window is active, and so deleted first in cleanup().
  dialogs_ = new ModalDialogs;
}

void TestSaveCommand::cleanup() {
  // Reverse order of init(): the dialog helper goes while the window still exists.
  delete dialogs_;
  delete window_;
}

void TestSaveCommand::writesToTheRootOfTheChosenStick() {
  QTemporaryDir mountPoint;
  // Declared after the folder it is mounted on, so it is destroyed first, while that folder still
  // exists. The same order is kept in the other tests with a mount.
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick);
  // Two levels below the root on purpose: the files belong in the root of the stick, whichever
  // folder on it was picked.
  const QString chosen = stick.filePath(QStringLiteral("backup/old"));
  QVERIFY(QDir().mkpath(chosen));

  // 11 characters but 12 bytes: the "ñ" cannot be split, so it gives way to a blank.
  setBox("SNAME", QString::fromUtf8("Canal Españ"));
  // The leading zeros must survive into SID.txt, which would not happen if the text went through a
  // number on its way.
  setBox("ServiceId", QStringLiteral("0042"));
  setBox("ETSID", QStringLiteral("2214"));
  QString pickerTitle;
  dialogs_->expect(ModalDialogs::chooseFolder(chosen, &pickerTitle));
  clickSave();

  QVERIFY(dialogs_->allHandled());
  // A successful save is silent: any box after the picker would be listed here.
  QCOMPARE(dialogs_->unexpected(), QStringList());
  QCOMPARE(pickerTitle, QStringLiteral("Select USB disk"));
  QCOMPARE(FilesIn(stick.path()), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));
  // "Canal Espa" takes 10 bytes and the "ñ" would take bytes 11 and 12, so one blank fills byte
  // 11.
  QCOMPARE(ReadFile(stick.filePath("ProgName.txt")), QByteArray("Canal Espa "));
  QCOMPARE(ReadFile(stick.filePath("SID.txt")), QByteArray("0042"));
  QCOMPARE(ReadFile(stick.filePath("TSID.txt")), QByteArray("2214"));
  // The picked folder itself stays empty, which shows that the files went to the root and were not
  // written twice.
  QCOMPARE(FilesIn(chosen), QStringList());
}

void TestSaveCommand::cancelWritesNothingAndShowsNothing() {
  QTemporaryDir stick;
  dialogs_->expect(ModalDialogs::cancelFolderPicker());
  StdoutCapture output;
  clickSave();

  // Exactly one dialog, the picker: cancelling brings up no message after it.
  QCOMPARE(dialogs_->handled(), 1);
  QCOMPARE(dialogs_->unexpected(), QStringList());
  QCOMPARE(FilesIn(stick.path()), QStringList());
  QCOMPARE(output.text(), QByteArray());
}

void TestSaveCommand::unreadableIdentifierAsksToVerify_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("text");

  // Each row changes one box and leaves the other at its starting text, so the refusal can come
  // from that box alone.
  QTest::newRow("empty Service ID") << "ServiceId" << "";
  QTest::newRow("empty TS ID") << "ETSID" << "";
  QTest::newRow("pasted sign alone") << "ServiceId" << "+";
  // The digits alone would be a number; the blank after them is refused and not trimmed away.
  QTest::newRow("trailing blank") << "ETSID" << "12 ";
}

void TestSaveCommand::unreadableIdentifierAsksToVerify() {
  QFETCH(QString, box);
  QFETCH(QString, text);
  // The temporary made by toLatin1() lives to the end of this statement, so the pointer stays
  // valid throughout the call.
  setBox(box.toLatin1().constData(), text);

  ModalDialogs::SeenMessage message;
  dialogs_->expect(ModalDialogs::acknowledgeMessage(&message));
  clickSave();

  // The one dialog handled is the message itself: the boxes are checked before a folder is asked
  // for.
  QCOMPARE(dialogs_->handled(), 1);
  QCOMPARE(dialogs_->unexpected(), QStringList());  // the picker never opened
  QCOMPARE(message.text, QStringLiteral("Verify parameters"));
  QCOMPARE(message.icon, int(QMessageBox::NoIcon));
  QCOMPARE(message.buttons, 1);
  // The title is the name of this test program, so it changes if the program is renamed.
  QCOMPARE(message.title, QStringLiteral("tst_save_command"));
  // The refused text stays in the box for the user to correct.
  QCOMPARE(window_->findChild<QLineEdit *>(box)->text(), text);
}

void TestSaveCommand::failedFilesAreReportedOnStdoutAndInAnErrorBox() {
  QTemporaryDir mountPoint;
  // Mounted read-only, the folder can be picked and read, but creating a file in it fails for each
  // of the three files.
  TmpfsMount stick(mountPoint.path(), QStringLiteral("ro,size=64k"));
  SKIP_UNLESS_MOUNTED(stick);

  ModalDialogs::SeenMessage message;
  // The order matters: the picker comes first, the error box after the three files have been
  // tried.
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
  // The line does not name the file, so three failures give three equal lines. The file names
  // appear in the box.
  QCOMPARE(output.text(), line + line + line);
  QCOMPARE(message.icon, int(QMessageBox::Critical));
  QCOMPARE(message.buttons, 1);
  // The box says what happened in words to act on, with the number for support.
  const QString plain = WriteProtectedErrorNumber() == 150
                            ? QStringLiteral("The stick is write-protected. (error 150)")
                            : QStringLiteral("The stick does not allow this file to be written. (error 5)");
  // Split into lines to check heading and order: one line per file, in file order, each with its
  // own reason.
  QCOMPARE(message.text.split(QLatin1Char('\n')),
           QStringList({"These parameter files could not be saved:", "ProgName.txt: " + plain,
                        "SID.txt: " + plain, "TSID.txt: " + plain}));
  // Some further advice must be there; its wording is left open here.
  QVERIFY(!message.informativeText.isEmpty());
}

void TestSaveCommand::fullStickIsSaidInPlainWords_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("heading");
  QTest::addColumn<QString>("happened");

  QTest::newRow("English") << 0 << "These parameter files could not be saved:"
                           << "The stick is full. (error 101)";
  QTest::newRow("Spanish") << 1
                           << QString::fromUtf8("No se han podido guardar estos archivos de parámetros:")
                           << QString::fromUtf8("La memoria está llena. (error 101)");
}

void TestSaveCommand::fullStickIsSaidInPlainWords() {
  QFETCH(int, language);
  QFETCH(QString, heading);
  QFETCH(QString, happened);
  QTemporaryDir mountPoint;
  // One page: no room for all three files, so none is written.
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=4k"));
  SKIP_UNLESS_MOUNTED(stick);
  // Switched before the save, since the box is worded in the language chosen at that time.
  if (language == 1) switchLanguage(1);

  ModalDialogs::SeenMessage message;
  dialogs_->expect(ModalDialogs::chooseFolder(stick.path()));
  dialogs_->expect(ModalDialogs::acknowledgeMessage(&message));
  StdoutCapture output;  // the standard-output lines keep their fixed English text, checked above
  clickSave();

  QVERIFY(dialogs_->allHandled());
  QCOMPARE(message.icon, int(QMessageBox::Critical));
  // The same reason for each file: ProgName.txt is reported as failed too, not just the file that
  // no longer fitted.
  QCOMPARE(message.text.split(QLatin1Char('\n')),
           QStringList({heading, "ProgName.txt: " + happened, "SID.txt: " + happened,
                        "TSID.txt: " + happened}));
}

void TestSaveCommand::drivesFolderWritesNothingAndAsksForTheStick_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("message");

  // %1 is filled in by the test, because the drives' folder differs from machine to machine.
  QTest::newRow("English") << 0
                           << "%1 only lists the drives; it is not a USB disk. Nothing was saved.\n"
                              "Press Save again and pick the USB disk itself.";
  QTest::newRow("Spanish") << 1
                           << QString::fromUtf8(
                                  "%1 solo muestra las unidades; no es una memoria USB. No se ha "
                                  "guardado nada.\nPulse Guardar de nuevo y elija la propia "
                                  "memoria USB.");
}

void TestSaveCommand::drivesFolderWritesNothingAndAsksForTheStick() {
  QFETCH(int, language);
  QFETCH(QString, message);
  // The start folder only holds the drives' mount points; its file system is
  // the computer's own ("/" here), which must not receive the files.
  if (kestran::DrivesFolder() == "/") QSKIP("no folder of mount points (such as /media) exists here");
  // Has to exist before the click, so that it knows which names "/" lacked.
  StrayFileSweeper systemRoot(QStringLiteral("/"));
  if (language == 1) switchLanguage(1);
  QString startFolder;
  ModalDialogs::SeenMessage seen;
  // Accepts the folder the picker opened at and stores its path in startFolder, as a user does who
  // presses Choose straight away.
  dialogs_->expect(ModalDialogs::confirmStartFolder(&startFolder));
  dialogs_->expect(ModalDialogs::acknowledgeMessage(&seen));
  // Lives outside the block, so the text outlasts the capture that ends with it.
  QByteArray written;
  {
    // Only around the save: QtTest's own lines are not captured, not even
    // its report of a failed check.
    StdoutCapture output;
    clickSave();
    written = output.text();
  }

  QVERIFY(dialogs_->allHandled());
  QCOMPARE(dialogs_->unexpected(), QStringList());
  // The generic form has forward slashes, as Qt's paths do, and UTF-16 goes into a QString without
  // passing through a local 8-bit encoding.
  QCOMPARE(startFolder, QString::fromStdU16String(kestran::DrivesFolder().generic_u16string()));
  QVERIFY(seen.wasMessageBox);
  // The box shows the path in the system's own notation, with backslashes on Windows, while
  // startFolder has forward slashes.
  QCOMPARE(seen.text, message.arg(QDir::toNativeSeparators(startFolder)));
  QCOMPARE(seen.title, QStringLiteral("tst_save_command"));
  QCOMPARE(seen.icon, int(QMessageBox::Warning));
  QCOMPARE(seen.buttons, 1);
  // A refusal is not a file error: it is said in the box and leaves standard output empty.
  QCOMPARE(written, QByteArray());
  // Neither the computer's root nor, below, the drives' folder may have received a file.
  QCOMPARE(systemRoot.strays(), QStringList());
  QCOMPARE(FilesIn(startFolder), QStringList());
}

void TestSaveCommand::pickerClosedAnyWayLeavesNothingBehind_data() {
  QTest::addColumn<int>("closing");
  QTest::addColumn<QString>("typed");  // below the stick's root
  QTest::addColumn<bool>("saved");

  using Closing = ModalDialogs::Closing;
  // The enum travels as an int, which QtTest can store in a column without a declared metatype.
  QTest::newRow("Choose") << int(Closing::Choose) << "backup/" << true;
  // The list offers the folder typed in full, and "backup2" after it.
  QTest::newRow("Return, list open") << int(Closing::ReturnWithListOpen) << "backup" << true;
  // Both ways of backing out carry a path that could have been saved to, so an empty stick shows
  // that the closing decided, not the text.
  QTest::newRow("Cancel") << int(Closing::Cancel) << "backup/" << false;
  QTest::newRow("Escape, list open") << int(Closing::EscapeWithListOpen) << "backup" << false;
}

void TestSaveCommand::pickerClosedAnyWayLeavesNothingBehind() {
  QFETCH(int, closing);
  QFETCH(QString, typed);
  QFETCH(bool, saved);
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick);
  // Two folders with the same beginning, so that typing "backup" leaves more than one suggestion
  // in the list.
  QVERIFY(QDir(stick.path()).mkdir(QStringLiteral("backup")));
  QVERIFY(QDir(stick.path()).mkdir(QStringLiteral("backup2")));
  auto *save = window_->findChild<QPushButton *>(QStringLiteral("Bsave"));
  auto *serviceId = window_->findChild<QLineEdit *>(QStringLiteral("ServiceId"));

  dialogs_->expect(
      ModalDialogs::closeFolderPicker(ModalDialogs::Closing(closing), stick.filePath(typed)));
  clickSave();
  QVERIFY(dialogs_->allHandled());
  QCOMPARE(dialogs_->unexpected(), QStringList());
  // When saved, the files are in the root although "backup" was picked. The two folders do not
  // appear, since FilesIn() lists files.
  QCOMPARE(FilesIn(stick.path()), saved ? ParameterFiles : QStringList());

  // Nothing of the picker stays over the window, and the focus is back on
  // the button that opened it.
  QCOMPARE(QApplication::activePopupWidget(), nullptr);
  // Closing and activating windows goes through the window system and may take a moment, hence the
  // retrying form here and in the next check.
  QTRY_COMPARE(VisibleWindowsOtherThan(window_), QStringList());
  QTRY_COMPARE(QApplication::activeWindow(), window_);
  // Checked after the window is active again: without an active window the application has no
  // focus widget.
  QCOMPARE(QApplication::focusWidget(), save);
  // The next click and keys reach the window as the system delivers them.
  QWindow *window = window_->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                    serviceId->mapTo(window_, serviceId->rect().center()));
  QCOMPARE(QApplication::focusWidget(), serviceId);
  // With everything selected the "7" replaces the old identifier; otherwise it would be added to
  // it.
  serviceId->selectAll();
  QTest::keyClick(window, '7');
  QCOMPARE(serviceId->text(), QStringLiteral("7"));

  // The next Save starts afresh at the drives' folder: nothing typed or
  // selected there that Return would take for the last stick.
  ModalDialogs::SeenPicker second;
  dialogs_->expect(ModalDialogs::cancelFolderPicker(&second));
  clickSave();
  QVERIFY(dialogs_->allHandled());
  QVERIFY(second.wasPicker);
#ifndef Q_OS_WIN
  // Windows' start, This PC, is a place only the system's own picker shows.
  QCOMPARE(second.folder, QString::fromStdU16String(kestran::DrivesFolder().generic_u16string()));
#endif
  QCOMPARE(second.typed, QString());
  QCOMPARE(second.selected, QStringList());
}

void TestSaveCommand::systemDiskRootIsWrittenOnlyAfterYes_data() {
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("root");

  // "<home>" stands for the tmpfs mounted by the test, whose path is known only at run time.
  QTest::newRow("home folder, No") << "<home>/Desktop" << 0 << "No" << "<home>";
  // Escape must count as No, so this row expects the same untouched disk.
  QTest::newRow("home folder, Escape, Spanish") << "<home>/Desktop" << 1 << "Escape" << "<home>";
  QTest::newRow("home folder, Yes") << "<home>/Desktop" << 0 << "Yes" << "<home>";
  // An ordinary folder that looks like a mount point but has nothing mounted on it: the root found
  // for it is that of the home disk.
  QTest::newRow("empty mount point, No") << "<home>/media/STICK" << 0 << "No" << "<home>";
  // Here the chosen folder is the root itself, which selects the shorter wording that names one
  // path.
  QTest::newRow("home disk's root, Spanish") << "<home>" << 1 << "No" << "<home>";
  // The real "/" is tried with No alone; the Yes row writes to the tmpfs.
  QTest::newRow("system root, No") << "/" << 0 << "No" << "/";
}

void TestSaveCommand::systemDiskRootIsWrittenOnlyAfterYes() {
#ifdef Q_OS_WIN
  QSKIP("stands a tmpfs in for the home folder's disk; Windows' system disk is its own drive");
#endif
  QFETCH(QString, chosen);
  QFETCH(int, language);
  QFETCH(QString, answer);
  QFETCH(QString, root);

  // A tmpfs holds the home folder, which makes it a system disk for the save.
  QTemporaryDir homeMount;
  TmpfsMount homeDisk(homeMount.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(homeDisk);
  // Stays in force to the end of the test, so it covers the click. encodeName() gives the path in
  // the bytes the file system uses.
  const EnvironmentOverride home("HOME", QFile::encodeName(homeDisk.path()));
  // Changes the row's local copy. The row with "/" has no placeholder and stays as it is.
  chosen.replace("<home>", homeDisk.path());
  root.replace("<home>", homeDisk.path());
  QVERIFY(QDir().mkpath(chosen));
  // Declared after the mount and therefore destroyed before it, so it still finds the disk. In the
  // Yes row it also removes the saved files.
  StrayFileSweeper stray(root);

  if (language == 1) switchLanguage(1);
  ModalDialogs::SeenMessage question;
  dialogs_->expect(ModalDialogs::chooseFolder(chosen));
  dialogs_->expect(answer == "Escape" ? ModalDialogs::escapeMessage(&question)
                   : answer == "Yes"  ? ModalDialogs::answerMessage(QMessageBox::Yes, &question)
                                      : ModalDialogs::answerMessage(QMessageBox::No, &question));
  StdoutCapture output;
  clickSave();

  QVERIFY(dialogs_->allHandled());
  QCOMPARE(dialogs_->unexpected(), QStringList());
  QVERIFY(question.wasMessageBox);
  QCOMPARE(question.icon, int(QMessageBox::Question));
  QCOMPARE(question.title, QStringLiteral("tst_save_command"));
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
  // In the first wording arg(root) fills both places marked %1. The second passes both paths in
  // one call, so a "%2" inside the chosen path would not be taken for a place to fill.
  QCOMPARE(question.text, expected);
  QCOMPARE(question.buttonTexts.size(), 2);
  // The "&" marks the shortcut letter. Only presence is checked, since the order of the buttons
  // depends on the platform.
  QVERIFY(question.buttonTexts.contains(language == 1 ? QString::fromUtf8("&Sí") : "&Yes"));
  QVERIFY(question.buttonTexts.contains("&No"));
  // Return and Escape both lead to No: writing to the system disk takes a deliberate Yes.
  QCOMPARE(question.defaultButton, int(QMessageBox::No));
  QCOMPARE(question.escapeButton, int(QMessageBox::No));
  QCOMPARE(output.text(), QByteArray());

  if (answer == "Yes") {
    QCOMPARE(FilesIn(root), ParameterFiles);
    // The name a new window starts with: "TV ZEK 1" has 8 bytes, and 3 blanks fill it up to 11.
    QCOMPARE(ReadFile(root + "/ProgName.txt"), QByteArray("TV ZEK 1   "));
  } else {
    // Asks for new files and not for an empty folder, since a machine's "/" may hold files of its
    // own.
    QCOMPARE(stray.strays(), QStringList());
  }
}

void TestSaveCommand::linkOnTheStickStillWritesToTheStick() {
#ifdef Q_OS_WIN
  QSKIP("needs two tmpfs sticks at once and a folder link made with QFile::link, which makes "
        "a shortcut on Windows");
#endif
  // Backup on the stick is a link to a folder on another file system.
  QTemporaryDir stickMount;
  QTemporaryDir elsewhereMount;
  TmpfsMount stick(stickMount.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick);
  TmpfsMount elsewhere(elsewhereMount.path(), QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(elsewhere);
  QVERIFY(QDir(elsewhere.path()).mkdir("target"));
  // The first argument is the target, the second the link to create.
  QVERIFY(QFile::link(elsewhere.path() + "/target", stick.path() + "/Backup"));

  dialogs_->expect(ModalDialogs::chooseFolder(stick.path() + "/Backup"));
  clickSave();

  QVERIFY(dialogs_->allHandled());
  QCOMPARE(dialogs_->unexpected(), QStringList());
  // The root is that of the path as picked: following the link first would have led to the other
  // file system.
  QCOMPARE(FilesIn(stick.path()), ParameterFiles);
  QCOMPARE(ReadFile(stick.path() + "/TSID.txt"), QByteArray("2210"));
  // Both the other file system's root and the link's target are checked, as either could receive
  // files if the link were resolved.
  QCOMPARE(FilesIn(elsewhere.path()), QStringList());
  QCOMPARE(FilesIn(elsewhere.path() + "/target"), QStringList());
}

void TestSaveCommand::closedStandardOutputNeitherEndsNorFailsTheSave() {
#ifdef Q_OS_WIN
  QSKIP("a broken pipe on standard output is a POSIX signal (SIGPIPE); Windows has none");
#else
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("ro,size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  QTemporaryDir logs;
  // The child's standard output is broken by design, so its QtTest report goes to this file.
  const QByteArray log = QFile::encodeName(logs.filePath("save.txt"));
  // Tells the child which stick to use. It must be set before posix_spawn passes the environment
  // on.
  const EnvironmentOverride stickPath("KESTRAN_STICK", QFile::encodeName(stick.path()));

  // Standard output is a pipe whose reading end is closed before the save
  // starts: the first error line meets a broken pipe.
  int pipeEnds[2];
  QCOMPARE(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Carried out in the child in this order: the pipe's writing end becomes standard output, then
  // the spare descriptor is closed.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  // SIGPIPE as a freshly started program has it: not ignored, not blocked.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  // An ignored signal stays ignored across exec, so without this reset the child could inherit
  // that from the test runner and never meet the signal. The blocked mask is inherited too and is
  // cleared below.
  posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  posix_spawnattr_setsigmask(&attributes, &noneBlocked);
  // Without these flags posix_spawn disregards the default set and the mask stored above.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  const QByteArray program = KESTRAN_CLOSED_STDOUT_SAVE;
  // QtTest's "-o file,format" option. Held in a variable, as is the program path, because the
  // argument array points into both.
  const QByteArray logOption = log + ",txt";
  char *arguments[] = {const_cast<char *>(program.constData()), const_cast<char *>("-o"),
                       const_cast<char *>(logOption.constData()), nullptr};
  pid_t child = -1;
  const int spawned =
      posix_spawn(&child, program.constData(), &actions, &attributes, arguments, environ);
  ::close(pipeEnds[1]);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error number directly. Checked after the clean-up, because a failing
  // QCOMPARE leaves the function at once.
  QCOMPARE(spawned, 0);

  int status = 0;
  QDeadlineTimer deadline(60000);
  pid_t ended = 0;
  // waitpid gives 0 while the child runs, so the loop polls every 20 ms until it ends, waitpid
  // fails or a minute is over.
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && !deadline.hasExpired())
    QThread::msleep(20);
  // Still 0 means the deadline passed: the child is killed and then waited for, so no zombie stays
  // behind.
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    QFAIL("the save did not end within a minute");
  }
  // Read before the checks, so that the child's own report can serve as their failure message.
  QFile report(QFile::decodeName(log));
  const QByteArray childLog = report.open(QIODevice::ReadOnly) ? report.readAll() : QByteArray();
  // Asked first, because an exit status exists only for a process that ended by itself.
  QVERIFY2(!WIFSIGNALED(status),
           qPrintable(QStringLiteral("the save was ended by signal %1").arg(WTERMSIG(status))));
  QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, childLog.constData());
  // Exit status 0 alone is not enough: QtTest also returns it when a test was skipped, so the PASS
  // line must be there.
  QVERIFY2(childLog.contains("PASS   : ClosedStdoutSave::saveToWriteProtectedStick()"),
           childLog.constData());
#endif
}

void TestSaveCommand::viewOfTheSystemIsRefused_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("text");

  // The "(proc)" in the text is the file system type, the same name the test asks QStorageInfo
  // for.
  QTest::newRow("English") << 0
                           << "/proc is not a disk but a view of the system (proc). Nothing was saved.\n"
                              "Press Save again and pick the USB disk.";
  QTest::newRow("Spanish") << 1
                           << QString::fromUtf8(
                                  "/proc no es un disco sino una vista del sistema (proc). No se ha "
                                  "guardado nada.\nPulse Guardar de nuevo y elija la memoria USB.");
}

void TestSaveCommand::viewOfTheSystemIsRefused() {
#ifdef Q_OS_WIN
  QSKIP("Windows shows no view of the kernel as a drive");
#endif
  QFETCH(int, language);
  QFETCH(QString, text);
  if (QStorageInfo(QStringLiteral("/proc")).fileSystemType() != "proc")
    QSKIP("/proc is no proc mount on this machine");
  if (language == 1) chooseSpanish();

  ModalDialogs::SeenMessage refusal;
  dialogs_->expect(ModalDialogs::chooseFolder(QStringLiteral("/proc")));
  dialogs_->expect(ModalDialogs::acknowledgeMessage(&refusal));
  StdoutCapture output;
  clickSave();

  QVERIFY(dialogs_->allHandled());
  QCOMPARE(dialogs_->unexpected(), QStringList());
  QCOMPARE(refusal.text, text);
  QCOMPARE(refusal.icon, int(QMessageBox::Warning));
  QCOMPARE(output.text(), QByteArray());
  // The path is checked directly for the first file of the three.
  QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/ProgName.txt")));
  // The label in the window stays empty too: the refusal is said in the box alone.
  QCOMPARE(window_->findChild<QLabel *>(QStringLiteral("StaticText1"))->text(), QString());
}

void TestSaveCommand::anotherSaveRunningIsReported() {
  QTemporaryDir mountPoint;
  // Room enough for three small files, so the other save is the one thing in the way.
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  // Another save (another window, a script) holds the stick all along.
  const OtherSave other(stick.path());
  // Without the lock in place the save would go through, and the checks below would fail for a
  // misleading reason.
  QVERIFY(other.holds());

  ModalDialogs::SeenMessage refusal;
  dialogs_->expect(ModalDialogs::chooseFolder(stick.path()));
  dialogs_->expect(ModalDialogs::acknowledgeMessage(&refusal));
  StdoutCapture output;
  clickSave();

  QVERIFY(dialogs_->allHandled());
  QCOMPARE(dialogs_->unexpected(), QStringList());
  QCOMPARE(refusal.text, "Another save to " + QDir::toNativeSeparators(stick.path()) +
                             " is still running. Nothing was saved.\n"
                             "Wait for it to end, then press Save again.");
  // A warning and not the critical icon of failed files: nothing was tried, and saving again later
  // can work.
  QCOMPARE(refusal.icon, int(QMessageBox::Warning));
  QCOMPARE(FilesIn(stick.path()), QStringList());
  QCOMPARE(output.text(), QByteArray());
  QCOMPARE(window_->findChild<QLabel *>(QStringLiteral("StaticText1"))->text(), QString());
}

// Creates the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSaveCommand)
#include "tst_save_command.moc"
