// kestran-params run as a real process against tmpfs "sticks": what each
// command prints and the exit status, refused values writing nothing, full and
// write-protected sticks, and `show` on what the window wrote and on broken
// files.
#include "ui/main.h"

#include "support/modal_dialogs.h"
#include "support/tmpfs_mount.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The defaults are also what a program that crashed, did not start or ran out of time leaves
// behind, so a comparison of `status` with 0, 1 or 2 fails for those too.
struct Result {
  int status = -1;  // -1: did not exit normally
  QString out;
  QStringList errLines;
};

// `setUp` may change the process's environment or set up its child side.
Result RunParams(const QStringList &arguments, const std::function<void(QProcess &)> &setUp = {}) {
  QProcess process;
  // Before the start, because the environment and the modifiers of the child are taken up when the
  // process starts.
  if (setUp) setUp(process);
  // Text mode: a Windows console program ends its lines with CR LF.
  process.start(QStringLiteral(KESTRAN_PARAMS_PATH), arguments, QIODevice::ReadWrite | QIODevice::Text);
  // False after 30 seconds and also when the program could not be started. The caller then gets
  // status -1 with empty texts, and the destructor of `process` kills a program that still runs.
  if (!process.waitForFinished(30000)) return {};
  Result result;
  // An exit code means something after a normal exit alone; an end by a signal keeps the -1.
  if (process.exitStatus() == QProcess::NormalExit) result.status = process.exitCode();
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  // Empty parts are dropped, so the line end after the last message adds no entry; a blank line
  // among the messages would not show here either.
  result.errLines = QString::fromUtf8(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  return result;
}

// A file that cannot be opened reads as "<missing>", which tells it apart from an empty file in a
// failed comparison.
QByteArray ReadFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

// The checks in here leave this function alone when they fail: the failure counts for the running
// test, which itself goes on to its next statement.
void WriteFile(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Hidden and system entries count too, so a leftover dot file or a dangling link on the stick
// makes a comparison fail. Sorting by name lets the tests compare with a fixed list.
QStringList FilesIn(const QString &folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                QDir::Name);
}

// A tmpfs mounted on a fresh folder: a USB stick on a real file system.
struct Stick {
  // `mount` is built from the path of `mountPoint`, which has to exist by then; the order of the
  // two members below sees to that, not the order written here.
  explicit Stick(const QString &options) : mount(mountPoint.path(), options) {}
  QString path() const { return mount.path(); }
  // The root as the program prints it: "S:\" on Windows.
  QString shown() const { return QDir::toNativeSeparators(path()); }
  // The same inside a JSON string.
  QString shownInJson() const { return shown().replace(QLatin1Char('\\'), QStringLiteral("\\\\")); }
  // Keep this above `mount`: members are built from top to bottom and destroyed from bottom to
  // top, so the folder is there before the mount and is removed after the mount object has gone.
  QTemporaryDir mountPoint;
  TmpfsMount mount;
};

// Three middle dots (U+00B7, two bytes each in UTF-8), as `show` prints three trailing blanks.
// "Señal 7" is 7 characters but 8 bytes, so 3 blanks fill its file to 11 bytes.
const QString Dots = QString::fromUtf8("\xC2\xB7\xC2\xB7\xC2\xB7");

}  // namespace

// The class has no fields: a case that needs a stick mounts its own and starts the program anew,
// so a case can be run alone or moved. What they hold the program to is a set of exit statuses: 0
// for done, 1 for a stick that failed or files with problems, 2 for arguments refused before
// anything is written.
class TestParamsCommand : public QObject {
  Q_OBJECT

 private slots:
  // A slot whose name ends in _data is no test: Qt Test calls it first to fill the table of rows
  // for the slot of the same name without the ending. The two names must change together.
  void profilePrintsTheDerivedValues_data();
  void profilePrintsTheDerivedValues();
  void helpAndVersion_data();
  void helpAndVersion();
  void badArgumentsWriteNothing_data();
  void badArgumentsWriteNothing();
  void writeThenShow();
  void closedOutputEndsNothing();
  void systemDiskIsWrittenOnlyWithYes();
  void mountContainerIsRefused();
  void failingStickReportsEveryFile_data();
  void failingStickReportsEveryFile();
  void showReadsWhatTheWindowWrote();
  void showFlagsBrokenFiles_data();
  void showFlagsBrokenFiles();
  void bashCompletion_data();
  void bashCompletion();
};

// The TS ID is the profile plus 2209: profile 5 gives 2214, 10 gives 2219 and 99 gives 2308. The
// Service ID is the profile itself.
void TestParamsCommand::profilePrintsTheDerivedValues_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("out");

  QTest::newRow("5") << QStringList{"profile", "5"}
                     << "Service name: TV ZEK 5\nTS ID:        2214\nService ID:   5\n";
  // The profile is read by the window's rule for whole numbers: "+$A" is 10.
  QTest::newRow("pasted form") << QStringList{"profile", "+$A"}
                               << "Service name: TV ZEK 10\nTS ID:        2219\nService ID:   10\n";
  // In JSON the profile is a number, while both IDs are strings, as they are text in the files. A
  // script that reads them depends on these types and on the key names.
  QTest::newRow("json") << QStringList{"profile", "99", "--json"}
                        << "{\"profile\":99,\"serviceName\":\"TV ZEK 99\",\"tsId\":\"2308\",\"serviceId\":\"99\"}\n";
}

void TestParamsCommand::profilePrintsTheDerivedValues() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, out);
  const Result result = RunParams(arguments);
  // The output is compared before the status, because the first failed check ends the test and the
  // text tells more than a number.
  QCOMPARE(result.out, out);
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
}

void TestParamsCommand::helpAndVersion_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("firstLine");

  QTest::newRow("program") << QStringList{"--help"} << "Usage: kestran-params COMMAND [OPTION]... ARGUMENT";
  QTest::newRow("profile") << QStringList{"profile", "--help"} << "Usage: kestran-params profile [OPTION]... N";
  // Help wins over the rest of the line: 0 is no valid TS ID and the folder is missing, yet the
  // program must print its help and end with 0.
  QTest::newRow("write") << QStringList{"write", "-h", "--tsid=0"}
                         << "Usage: kestran-params write [OPTION]... FOLDER";
  QTest::newRow("show") << QStringList{"show", "--help"} << "Usage: kestran-params show [OPTION]... FOLDER";
  // The version joins the text as an adjacent string literal, so KESTRAN_VERSION must be defined
  // with its quotes.
  QTest::newRow("version") << QStringList{"--version"} << "kestran-params (KESTRAN parameter editor) " KESTRAN_VERSION;
}

void TestParamsCommand::helpAndVersion() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, firstLine);
  const Result result = RunParams(arguments);
  // The first line alone is held fixed; the rest of the help may be reworded without touching this
  // test.
  QCOMPARE(result.out.section('\n', 0, 0), firstLine);
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
}

void TestParamsCommand::badArgumentsWriteNothing_data() {
  QTest::addColumn<QStringList>("arguments");  // STICK stands for the stick's folder
  QTest::addColumn<QStringList>("errLines");

  // Errors in the form of the command line end with a pointer to the help. With "write" it names
  // 'kestran-params write --help'; with an empty command, where none was recognized,
  // 'kestran-params --help'.
  const auto usage = [](const QString &message, const QString &command) {
    const QString help = command.isEmpty() ? QString() : command + ' ';
    return QStringList{"kestran-params: " + message,
                       "kestran-params: Try 'kestran-params " + help + "--help' for more information."};
  };
  // Values that are well placed but not allowed get one line apiece, then a closing line that
  // nothing was written, with no pointer to the help.
  const auto refused = [](const QStringList &messages) {
    QStringList lines;
    for (const QString &message : messages) lines << "kestran-params: " + message;
    return lines << "kestran-params: nothing written";
  };
  const QString idRule = "must be a whole number from 1 to 9999 of at most 4 characters";
  const QString nameRule =
      "refused: the service name must be UTF-8 text of at most 11 characters, without line breaks or a "
      "byte-order mark";

  QTest::newRow("nothing") << QStringList{} << usage("missing command", "");
  QTest::newRow("unknown command") << QStringList{"format", "STICK"} << usage("unknown command 'format'", "");
  QTest::newRow("unknown option") << QStringList{"--bogus"} << usage("unrecognized option '--bogus'", "");
  QTest::newRow("profile missing") << QStringList{"profile"} << usage("missing N", "profile");
  // The same rule on profiles as for --profile below, but here the number is the operand of a
  // command that writes nothing, so the error takes the usage form.
  QTest::newRow("profile 0") << QStringList{"profile", "0"}
                             << usage("profile '0' refused: the profile must be a whole number from 1 to 99",
                                      "profile");
  QTest::newRow("profile extra") << QStringList{"profile", "5", "6"} << usage("extra operand '6'", "profile");
  QTest::newRow("write folder missing") << QStringList{"write", "--sid", "5"} << usage("missing FOLDER", "write");
  QTest::newRow("write value missing") << QStringList{"write", "STICK", "--name"}
                                       << usage("option '--name' requires an argument", "write");
  QTest::newRow("flag with value") << QStringList{"write", "--yes=1", "STICK"}
                                   << usage("option '--yes' doesn't allow an argument", "write");
  QTest::newRow("short unknown") << QStringList{"write", "-x", "STICK"} << usage("invalid option -- 'x'", "write");
  QTest::newRow("profile 100") << QStringList{"write", "--profile", "100", "STICK"}
                               << refused({"--profile '100' refused: the profile must be a whole number from 1 to 99"});
  QTest::newRow("TS ID 0") << QStringList{"write", "--tsid", "0", "STICK"}
                           << refused({"--tsid '0' refused: the TS ID " + idRule});
  QTest::newRow("Service ID 10000") << QStringList{"write", "--sid=10000", "STICK"}
                                    << refused({"--sid '10000' refused: the Service ID " + idRule});
  // 42 is within the range, so the length alone refuses this one: five characters where four may
  // stand. "0042" is accepted in writeThenShow. The message gives the long name of the option
  // though -s was typed.
  QTest::newRow("five characters") << QStringList{"write", "-s", "00042", "STICK"}
                                   << refused({"--sid '00042' refused: the Service ID " + idRule});
  // Both values are reported in one run, not just the first. An empty value is refused as well,
  // rather than taken as an option not given.
  QTest::newRow("two refused") << QStringList{"write", "STICK", "-t", "22a0", "--sid", ""}
                               << refused({"--tsid '22a0' refused: the TS ID " + idRule,
                                           "--sid '' refused: the Service ID " + idRule});
  QTest::newRow("name of 12") << QStringList{"write", "--name", "Twelve chars", "STICK"}
                              << refused({"--name 'Twelve chars' " + nameRule});
  // Six characters, so the line break is the reason and not the length. The message shows it as a
  // backslash and an n, which keeps the message on one line.
  QTest::newRow("name with line break") << QStringList{"write", "--name", "TV\nZEK", "STICK"}
                                        << refused({"--name 'TV\\nZEK' " + nameRule});
  QTest::newRow("show no folder") << QStringList{"show", "STICK/none"}
                                  << usage("'STICK/none' is not a folder", "show");
}

void TestParamsCommand::badArgumentsWriteNothing() {
  QFETCH(QStringList, arguments);
  QFETCH(QStringList, errLines);
  // Mounted for the rows without STICK too, so that the last check has a stick to look at in each
  // of them.
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // QFETCH made copies of the row's values, so the table itself stays as it is. The word is
  // replaced inside longer strings as well: 'STICK/none' becomes a path below the stick.
  arguments.replaceInStrings(QStringLiteral("STICK"), stick.path());
  errLines.replaceInStrings(QStringLiteral("STICK"), stick.path());

  const Result result = RunParams(arguments);
  QCOMPARE(result.errLines, errLines);
  QCOMPARE(result.out, QString());
  QCOMPARE(result.status, 2);
  // Not one entry may appear, so a file created and left behind before the refusal would fail
  // here.
  QCOMPARE(FilesIn(stick.path()), QStringList());
}

void TestParamsCommand::writeThenShow() {
  Stick stick(QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // A folder two levels down is passed on purpose: the files belong in the root of the drive that
  // holds it, and the folder itself must stay empty.
  const QString chosen = stick.path() + "/DCIM/100";
  QVERIFY(QDir().mkpath(chosen));

  // 11 characters but 12 bytes: the "ñ" cannot be split and gives way to a blank.
  Result result = RunParams({"write", "-p", "5", "--name", QString::fromUtf8("Canal Españ"), "--sid", "0042", chosen});
  // -p 5 supplies what no other option sets, here the TS ID 2214, while --name and --sid take the
  // place of its other values. The dot stands for the blank in print only; the file holds a real
  // blank. "0042" keeps its zeros, as the text is written the way it was typed.
  QCOMPARE(result.out, QString::fromUtf8("ProgName.txt: written \"Canal Espa\xC2\xB7\"\n"
                                         "SID.txt: written \"0042\"\n"
                                         "TSID.txt: written \"2214\"\n"
                                         "All 3 files written to ") + stick.shown() + ".\n" +
                              "All 3 files read back from the stick: they hold exactly these bytes.\n");
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
  // DCIM is the folder made above; beside it the root holds the three files and no temporary one.
  QCOMPARE(FilesIn(stick.path()), QStringList({"DCIM", "ProgName.txt", "SID.txt", "TSID.txt"}));
  QCOMPARE(ReadFile(stick.path() + "/ProgName.txt"), QByteArray("Canal Espa "));
  QCOMPARE(ReadFile(stick.path() + "/SID.txt"), QByteArray("0042"));
  QCOMPARE(ReadFile(stick.path() + "/TSID.txt"), QByteArray("2214"));
  QCOMPARE(FilesIn(chosen), QStringList());

  // `show` gets the same inner folder and must find the files in the root as well.
  result = RunParams({"show", chosen});
  QCOMPARE(result.out, "Drive root                  " + stick.shown() + "\n" +
                           QString::fromUtf8("ProgName.txt  Service name  Canal Espa\xC2\xB7\n") +
                           "SID.txt       Service ID    0042\n"
                           "TSID.txt      TS ID         2214\n"
                           "All three files are as the editor writes them.\n");
  QCOMPARE(result.status, 0);

  // A second write replaces the files; the JSON names each file and its bytes.
  result = RunParams({"write", "--json", stick.path()});
  // Without options the values are those of profile 1. "TV ZEK 1" is 8 bytes, so three blanks fill
  // it to 11: the three 20s that end its hex. Here the text keeps real blanks, not dots.
  QCOMPARE(result.out, "{\"root\":\"" + stick.shownInJson() +
                           "\",\"files\":[{\"name\":\"ProgName.txt\",\"written\":true,\"text\":\"TV ZEK 1   \","
                           "\"hex\":\"5456205a454b2031202020\"},{\"name\":\"SID.txt\",\"written\":true,\"text\":"
                           "\"1\",\"hex\":\"31\"},{\"name\":\"TSID.txt\",\"written\":true,\"text\":\"2210\","
                           "\"hex\":\"32323130\"}],\"written\":3,\"failed\":0,\"checked\":true}\n");
  QCOMPARE(result.status, 0);
  // The file held "0042" before. Bytes written over it without cutting its length would have left
  // "1042".
  QCOMPARE(ReadFile(stick.path() + "/SID.txt"), QByteArray("1"));
}

void TestParamsCommand::closedOutputEndsNothing() {
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // Standard output is a pipe whose reader is gone, as in `kestran-params write X | true`:
  // printing fails, but must neither end the program nor change its status.
#ifdef Q_OS_WIN
  // Writing there fails with ERROR_NO_DATA; Windows sends no signal.
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  // The TRUE makes both ends inheritable; without it the child could not use the write end.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  QVERIFY(CreatePipe(&readEnd, &writeEnd, &inherited, 0));
  // Closed before the program starts, so that its very first write already finds no reader.
  CloseHandle(readEnd);
  const Result result = RunParams({"write", stick.path()}, [writeEnd](QProcess &process) {
    // QProcess has set its own handles by the time this runs, so the write end replaces the one it
    // chose for standard output. The handle reaches the child only with inheritHandles on.
    process.setCreateProcessArgumentsModifier([writeEnd](QProcess::CreateProcessArguments *arguments) {
      arguments->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
      arguments->startupInfo->hStdOutput = writeEnd;
      arguments->inheritHandles = true;
    });
  });
  // Kept open until the run is over, because the child inherits it at its start.
  CloseHandle(writeEnd);
#else
  const Result result = RunParams({"write", stick.path()}, [](QProcess &process) {
    // This runs in the child between fork and exec, where only async-signal-safe calls are
    // allowed: pipe, _exit, close and dup2 are. Nothing that allocates memory belongs here.
    process.setChildProcessModifier([] {
      int ends[2];
      // Without a pipe the case would test an ordinary output and pass for nothing; status 99
      // makes the check below fail instead.
      if (::pipe(ends) != 0) ::_exit(99);
      ::close(ends[0]);
      ::dup2(ends[1], STDOUT_FILENO);
    });
  });
#endif
  // An unhandled SIGPIPE would end the program and show as -1 here, a failed print taken for a
  // failed write as 1. The output itself is not looked at, since it went into the broken pipe.
  QCOMPARE(result.status, 0);
  QCOMPARE(FilesIn(stick.path()), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));
}

void TestParamsCommand::systemDiskIsWrittenOnlyWithYes() {
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // With the home folder on the stick, the stick is the user's own disk.
  const auto homeOnStick = [&](QProcess &process) {
    // setProcessEnvironment replaces the whole environment, so the changes go into a copy of the
    // current one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), stick.path());
    environment.insert(QStringLiteral("USERPROFILE"), stick.shown());  // Windows' home folder
    process.setProcessEnvironment(environment);
  };

  // Both runs share the same home folder, so --yes is the one difference between the refusal and
  // the write.
  Result result = RunParams({"write", stick.path()}, homeOnStick);
  QCOMPARE(result.errLines,
           QStringList({"kestran-params: '" + stick.shown() +
                            "' is the root of the system disk, not a stick; --yes writes there",
                        "kestran-params: nothing written"}));
  QCOMPARE(result.status, 2);
  // Checked before the second run, whose files would hide any that the refused one had left.
  QCOMPARE(FilesIn(stick.path()), QStringList());

  result = RunParams({"write", "--yes", stick.path()}, homeOnStick);
  QCOMPARE(result.status, 0);
  QCOMPARE(FilesIn(stick.path()), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));
}

void TestParamsCommand::mountContainerIsRefused() {
#ifdef Q_OS_WIN
  QSKIP("Windows gives drives letters: no folder holds the mount points of drives");
#endif
  // /run/media/$USER holds the mount points of a user's drives; a tmpfs
  // mounted on it catches anything written there by mistake.
  const QString user = QStringLiteral("kestran-test-%1").arg(QCoreApplication::applicationPid());
  // The process number in the name keeps this folder apart from those of real users and of another
  // run of this test at the same time.
  const QString container = "/run/media/" + user;
  // Asked before mkpath, which creates the missing parents too; afterwards there would be no
  // telling whose /run/media it is.
  const bool hadRunMedia = QFileInfo::exists(QStringLiteral("/run/media"));
  if (!QDir().mkpath(container)) QSKIP(qPrintable("cannot create " + container));
  // Declared before the mount so that it runs after the mount object is destroyed: a folder cannot
  // be removed while something is mounted on it. rmdir takes empty folders only, so a /run/media
  // in which others have put something stays.
  const auto cleanUp = qScopeGuard([&] {
    QDir().rmdir(container);
    if (!hadRunMedia) QDir().rmdir(QStringLiteral("/run/media"));
  });
  TmpfsMount mount(container, QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(mount);

  const Result result = RunParams({"write", container}, [&](QProcess &process) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program is told the made-up user's name, which makes the folder the container of that
    // user's own drives.
    environment.insert(QStringLiteral("USER"), user);
    process.setProcessEnvironment(environment);
  });
  QCOMPARE(result.errLines,
           QStringList({"kestran-params: '" + container +
                            "' only holds the folders where drives are mounted; name the stick's folder",
                        "kestran-params: Try 'kestran-params write --help' for more information."}));
  QCOMPARE(result.status, 2);
  // Looked at while the tmpfs is still mounted, so a file written by mistake would be seen.
  QCOMPARE(FilesIn(container), QStringList());
}

void TestParamsCommand::failingStickReportsEveryFile_data() {
  QTest::addColumn<QString>("mountOptions");
  QTest::addColumn<QStringList>("lines");

  // One page: room for one file's block, not for three. Nothing is written.
  QTest::newRow("full") << "size=4k"
                        << QStringList{"ProgName.txt: not written: Disk Full (error 101)",
                                       "SID.txt: not written: Disk Full (error 101)",
                                       "TSID.txt: not written: Disk Full (error 101)",
                                       "0 of 3 files written to STICK; 3 failed."};
  // Under Wine the stick reads as access denied (see WriteProtectedErrorNumber).
  const QString protectedLine = WriteProtectedErrorNumber() == 150
                                    ? ": not written: Unknown Run-Time error : 150 (error 150)"
                                    : ": not written: Access denied (error 5)";
  // The file system refuses writes while it still has room, so these lines come from the
  // protection and not from a lack of space.
  QTest::newRow("write-protected") << "ro,size=64k"
                                   << QStringList{"ProgName.txt" + protectedLine, "SID.txt" + protectedLine,
                                                  "TSID.txt" + protectedLine,
                                                  "0 of 3 files written to STICK; 3 failed."};
}

void TestParamsCommand::failingStickReportsEveryFile() {
  QFETCH(QString, mountOptions);
  QFETCH(QStringList, lines);
  Stick stick(mountOptions);
  SKIP_UNLESS_MOUNTED(stick.mount);

  const Result result = RunParams({"write", stick.path()});
  // The whole output is compared, which also rules out a line saying that files were read back.
  // replaceInStrings changes the row's copy and returns it.
  QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts), lines.replaceInStrings("STICK", stick.shown()));
  // 1 and not 2: the arguments were in order and the stick failed.
  QCOMPARE(result.status, 1);
}

void TestParamsCommand::showReadsWhatTheWindowWrote() {
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  {
    // The block destroys the window before `show` runs, so what is read is what the save left on
    // the stick.
    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The fields and the button are found by object name, so renaming one in the form means
    // changing it here too.
    window.findChild<QLineEdit *>(QStringLiteral("SNAME"))->setText(QString::fromUtf8("Señal 7"));
    // The window writes a number as it was typed, so the file holds "$1F" and not 31; `show` must
    // print it so and still accept it as within the range.
    window.findChild<QLineEdit *>(QStringLiteral("ServiceId"))->setText(QStringLiteral("$1F"));
    ModalDialogs dialogs;
    // The answer is lined up before the click, because the folder dialog is modal and opens while
    // mouseClick is still running.
    dialogs.expect(ModalDialogs::chooseFolder(stick.path()));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("Bsave")), Qt::LeftButton);
    QVERIFY(dialogs.allHandled());
    // A message box that nobody expected, such as one for a failed save, fails the case here.
    QCOMPARE(dialogs.unexpected(), QStringList());
  }

  const Result result = RunParams({"show", stick.path()});
  // The TS ID was not touched in the window, so 2210 is the value the form starts with.
  QCOMPARE(result.out, "Drive root                  " + stick.shown() + "\n" +
                           QString::fromUtf8("ProgName.txt  Service name  Señal 7") + Dots + "\n" +
                           "SID.txt       Service ID    $1F\n"
                           "TSID.txt      TS ID         2210\n"
                           "All three files are as the editor writes them.\n");
  QCOMPARE(result.status, 0);
}

void TestParamsCommand::showFlagsBrokenFiles_data() {
  QTest::addColumn<QByteArray>("name");  // a null QByteArray: no such file; "<folder>": a folder
  QTest::addColumn<QByteArray>("sid");
  QTest::addColumn<QByteArray>("tsid");
  QTest::addColumn<QStringList>("problems");

  // 8 characters and 3 blanks, the 11 bytes a name file must have. Rows about the other files use
  // it so that the name adds no problem of its own.
  const QByteArray name = "TV ZEK 1   ";
  QTest::newRow("as written") << name << QByteArray("1") << QByteArray("2210") << QStringList();
  QTest::newRow("short name") << QByteArray("TV ZEK 1") << QByteArray("1") << QByteArray("2210")
                              << QStringList{"ProgName.txt is 8 bytes; the modulator reads exactly 11"};
  // Still 11 bytes, with one that cannot occur in UTF-8, so the encoding is the single problem.
  QTest::newRow("name not UTF-8") << QByteArray("TV ZEK \xff   ") << QByteArray("1") << QByteArray("2210")
                                  << QStringList{"ProgName.txt is not valid UTF-8"};
  // The CR LF brings this to exactly 11 bytes, so the length check has nothing to report and the
  // line break is found by itself.
  QTest::newRow("name with CR LF") << QByteArray("TV ZEK 1 \r\n") << QByteArray("1") << QByteArray("2210")
                                   << QStringList{"ProgName.txt holds a line break"};
  // One file can have two problems: the mark is reported, then the 0 behind it is still read and
  // found out of range. The literal is split because the hex escape would otherwise take the 0 as
  // one more digit. 2210 before a line break still counts as a number in range.
  QTest::newRow("marks and range")
      << name << QByteArray("\xEF\xBB\xBF" "0") << QByteArray("2210\n")
      << QStringList{"SID.txt starts with a byte-order mark",
                     "SID.txt holds 0; the Service ID must be a whole number from 1 to 9999",
                     "TSID.txt holds a line break"};
  // A number out of range is quoted in the message; text that is no number at all gets a wording
  // of its own.
  QTest::newRow("not numbers") << name << QByteArray("10000") << QByteArray("22a0")
                               << QStringList{"SID.txt holds 10000; the Service ID must be a whole number from 1 to 9999",
                                              "TSID.txt is not a readable whole number; the TS ID must be a whole "
                                              "number from 1 to 9999"};
  QTest::newRow("missing and folder")
      << QByteArray() << QByteArray("1") << QByteArray("<folder>")
      << QStringList{"ProgName.txt is missing", "TSID.txt is not a regular file (a link, a folder or a device)"};
}

void TestParamsCommand::showFlagsBrokenFiles() {
  QFETCH(QByteArray, name);
  QFETCH(QByteArray, sid);
  QFETCH(QByteArray, tsid);
  QFETCH(QStringList, problems);
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // In the order in which `show` reports the files, which is also the order of the expected
  // problems.
  const QList<QPair<QString, QByteArray>> files{{"ProgName.txt", name}, {"SID.txt", sid}, {"TSID.txt", tsid}};
  for (const auto &[fileName, bytes] : files) {
    if (bytes == "<folder>")
      QVERIFY(QDir(stick.path()).mkdir(fileName));
    else if (!bytes.isNull())
      WriteFile(stick.path() + '/' + fileName, bytes);
  }

  const Result result = RunParams({"show", stick.path()});
  // The problem lines are picked out by their prefix, which is then cut off, so the rows hold the
  // bare messages and the rest of the output does not matter here.
  QStringList flagged = result.out.split('\n').filter(QRegularExpression("^Problem: "));
  flagged.replaceInStrings(QRegularExpression("^Problem: "), QString());
  QCOMPARE(flagged, problems);
  QCOMPARE(result.status, problems.isEmpty() ? 0 : 1);

  // Scripts get the same problems, by file and code.
  const QJsonObject json = QJsonDocument::fromJson(RunParams({"show", "--json", stick.path()}).out.toUtf8()).object();
  QCOMPARE(json.value("ok").toBool(), problems.isEmpty());
  // The number of problems must agree with the printed ones; their codes are not compared here.
  QCOMPARE(json.value("problems").toArray().size(), problems.size());
}

void TestParamsCommand::bashCompletion_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("offered");

  QTest::newRow("command") << "kestran-params wr" << "write";
  QTest::newRow("option") << "kestran-params write --pr" << "--profile";
  // A number is completed by its digits like a word: of the profiles 1 to 99, those that begin
  // with 9 are 9 itself and 90 to 99.
  QTest::newRow("profile number") << "kestran-params write --profile 9" << "9 90 91 92 93 94 95 96 97 98 99";
}

void TestParamsCommand::bashCompletion() {
  QFETCH(QString, line);
  QFETCH(QString, offered);
  if (QStandardPaths::findExecutable("bash").isEmpty()) QSKIP("bash is not installed");
  // Does by hand what bash does at a press of Tab: the line is split into COMP_WORDS, COMP_CWORD
  // points at the last word, and the function leaves its offers in COMPREPLY. "kestran-params
  // write --profile 9" gives four words and the index 3.
  const QString script = QStringLiteral(
      "source \"$1\"; read -ra COMP_WORDS <<< \"$2\"; COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
      "_kestran_params; echo \"${COMPREPLY[*]}\"");
  QProcess bash;
  // After -c and the script, the first argument becomes $0; the "bash" fills that place so that
  // the completion file is $1 and the line $2.
  bash.start("bash", {"-c", script, "bash", QStringLiteral(KESTRAN_SOURCE_DIR "/cli/kestran-params.bash"), line});
  QVERIFY(bash.waitForFinished(10000));
  QCOMPARE(QString::fromUtf8(bash.readAllStandardOutput()).trimmed(), offered);
}

// QTEST_MAIN with QtWidgets included creates a QApplication, which the window in
// showReadsWhatTheWindowWrote needs; the variant without a GUI would not do.
QTEST_MAIN(TestParamsCommand)
#include "tst_params_command.moc"
