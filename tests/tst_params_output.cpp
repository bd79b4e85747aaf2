// kestran-params run as a real process against tmpfs "sticks": what each
// command prints and the exit status, refused values writing nothing, full and
// write-protected sticks, and `show` on what the window wrote and on broken
// files.
#include "ui/main.h"

#include "core/stick/parameter_files.h"
#include "support/window_driver.h"
#include "support/failing_stdout.h"
#include "support/name_cases.h"
#include "support/not_fat32_stick.h"
#include "support/process_run.h"
#include "support/stick_files.h"
#include "support/system_answers.h"
#include "support/system_features.h"
#include "support/tmpfs_mount.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>

namespace {

using Result = ProcessResult;

// `setUp` may change the process's environment or set up its child side.
Result runParams(const QStringList &arguments, const std::function<void(QProcess &)> &setUp = {}) {
  // The path is a macro fixed when the tests are built, so what runs is that one program and not
  // whatever the search path offers under the same name.
  return runProgram(QStringLiteral(KESTRAN_PARAMS_PATH), arguments, setUp);
}

using Stick = TmpfsStick;

// Three middle dots (U+00B7), the visible form of padding blanks in `show`. They fit a name of 8
// bytes such as "Señal 7": 7 characters, with the "ñ" taking two bytes, so 3 blanks fill it up to
// 11.
const QString Dots = QString::fromUtf8("\xC2\xB7\xC2\xB7\xC2\xB7");

// A stick's label and serial number as the system tells them (show's JSON):
// none for a tmpfs on Linux; Wine gives the drive it maps one to both.
struct StickIdentity {
  // Kept as JSON values and not as strings, so that "not told" stays apart from an empty text:
  // isString() decides whether a line is expected, and jsonMember() can print the value back just
  // as it came.
  QJsonValue label, serial;

  // write's line for them, empty where neither is told.
  QString writeLine() const {
    // Label "A" and serial 12 give `Stick label "A", serial number 12.` with a line break at the
    // end. With neither, the result is empty, so a test can append it to the expected output
    // without asking first.
    QStringList parts;
    if (label.isString()) parts << "label \"" + label.toString() + "\"";
    if (serial.isString()) parts << "serial number " + serial.toString();
    return parts.isEmpty() ? QString() : "Stick " + parts.join(", ") + ".\n";
  }
  // show's lines for them, each where it is told.
  QString showLines() const {
    // The blanks belong to the expected text: they bring the value to the same column as the
    // "Drive root" and "File system" lines around it.
    QString lines;
    if (label.isString()) lines += "Label                       " + label.toString() + "\n";
    if (serial.isString()) lines += "Serial number               " + serial.toString() + "\n";
    return lines;
  }
};

// Asks the program itself through `show --json`. Tests that use the answer therefore check that
// the program's texts agree with its JSON, not that the label or serial is right. The exit status
// is left out, because `show` ends with 1 on a stick that holds no files yet.
StickIdentity identityOf(const TmpfsStick &stick) {
  const QJsonObject shown =
      QJsonDocument::fromJson(runParams({"show", "--json", stick.path()}).out.toUtf8()).object();
  // A key that is not in the object gives an undefined value, which is no string, so it counts as
  // not told.
  return {shown.value("label"), shown.value("serial")};
}

// `value` as it stands in the program's compact JSON.
QString jsonMember(const QString &name, const QJsonValue &value) {
  // An object with this one member is serialised by Qt, so null, quotes and escapes come out as Qt
  // writes them and need no handling here.
  const QByteArray object =
      QJsonDocument(QJsonObject{{name, value}}).toJson(QJsonDocument::Compact);
  // Cuts the braces off: `{"label":null}` becomes `"label":null`, ready to be set between the
  // other members of an expected object.
  return QString::fromUtf8(object.mid(1, object.size() - 2));
}

}  // namespace

// Qt Test finds the private slots by name and runs each test once for each row that the slot of
// the same name plus `_data` has added; a pair whose names drift apart loses its rows. The class
// has no fields, so what a test needs, such as a stick or a folder, it makes for itself. A check
// that fails or a skip returns from the slot at once, and cleaning up is left to destructors.
class TestParamsOutput : public QObject {
  Q_OBJECT

 private slots:
  void profilePrintsTheDerivedValues_data();
  void profilePrintsTheDerivedValues();
  void helpAndVersion_data();
  void helpAndVersion();
  void helpSpeaksOfThisSystem();
  void badArgumentsWriteNothing_data();
  void badArgumentsWriteNothing();
  void optionsAreReadTheUsualWays_data();
  void optionsAreReadTheUsualWays();
  void nameAtTheEdgeAsTheWindowTakesIt_data();
  void nameAtTheEdgeAsTheWindowTakesIt();
  void writeThenShow();
  void outputFailuresAreReported_data();
  void outputFailuresAreReported();
  void folderNamesReachTheTerminalVisible_data();
  void folderNamesReachTheTerminalVisible();
  void jsonRootKeepsTheExactBytes();
  void systemDiskIsWrittenOnlyWithYes();
  void stickNotFat32IsWrittenOnlyWithYes_data();
  void stickNotFat32IsWrittenOnlyWithYes();
  void mountContainerIsRefused();
  void failingStickReportsEveryFile_data();
  void failingStickReportsEveryFile();
  void showReadsWhatTheWindowWrote();
  void pastedNulNeverReachesTheStick();
  void showFlagsBrokenFiles_data();
  void showFlagsBrokenFiles();
  void showHoldsFilesToTheRulesOfWrite_data();
  void showHoldsFilesToTheRulesOfWrite();
  void ejectKeepsTheSystemsWordsBehindVerbose_data();
  void ejectKeepsTheSystemsWordsBehindVerbose();
  void shellCompletion_data();
  void shellCompletion();
  void readmeNamesEveryOption();
};

// The Service ID equals the profile and the TS ID is the profile plus 2209: 5 gives 2214, 10 gives
// 2219 and 99 gives 2308. Other tests here rely on the same rule, for instance 2210 for profile 1.
void TestParamsOutput::profilePrintsTheDerivedValues_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("out");

  QTest::newRow("5") << QStringList{"profile", "5"}
                     << "Service name: TV ZEK 5\nTS ID:        2214\nService ID:   5\n";
  // The profile is read by the window's rule for whole numbers: "+$A" is 10.
  QTest::newRow("pasted form") << QStringList{"profile", "+$A"}
                               << "Service name: TV ZEK 10\nTS ID:        2219\nService ID:   10\n";
  // The output is compared as a whole, so key order and the lack of blanks count too. The profile
  // is a number here, while the two identifiers are strings.
  QTest::newRow("json")
      << QStringList{"profile", "99", "--json"}
      << "{\"profile\":99,\"serviceId\":\"99\",\"serviceName\":\"TV ZEK 99\",\"tsId\":\"2308\"}\n";
}

void TestParamsOutput::profilePrintsTheDerivedValues() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, out);
  const Result result = runParams(arguments);
  // The text is compared before the status: the first check that fails ends the test, and the
  // printed text tells more about what went wrong than a number does.
  QCOMPARE(result.out, out);
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
}

void TestParamsOutput::helpAndVersion_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("firstLine");

  QTest::newRow("program") << QStringList{"--help"}
                           << "Usage: kestran-params COMMAND [OPTION]... ARGUMENT";
  QTest::newRow("profile") << QStringList{"profile", "--help"}
                           << "Usage: kestran-params profile [OPTION]... N";
  // Help wins over a bad value: `--tsid=0` alone would be refused with status 2, but beside `-h`
  // the help is printed and the status is 0.
  QTest::newRow("write") << QStringList{"write", "-h", "--tsid=0"}
                         << "Usage: kestran-params write [OPTION]... FOLDER";
  QTest::newRow("show") << QStringList{"show", "--help"}
                        << "Usage: kestran-params show [OPTION]... FOLDER";
  // `-h` also works as the last letter of a bundle, here behind `-j`, and without the folder that
  // `eject` otherwise asks for.
  QTest::newRow("eject") << QStringList{"eject", "-jh"}
                         << "Usage: kestran-params eject [OPTION]... FOLDER";
  // The version macro is a string literal that the compiler joins to the text before it, so the
  // expected line follows the version the tests are built with.
  QTest::newRow("version") << QStringList{"--version"}
                           << "kestran-params (KESTRAN parameter editor) " KESTRAN_VERSION;
}

void TestParamsOutput::helpAndVersion() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, firstLine);
  const Result result = runParams(arguments);
  // Only the usage or version line is held to an exact text; the rest of the help may change
  // without touching these rows.
  QCOMPARE(result.out.section('\n', 0, 0), firstLine);
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
}

void TestParamsOutput::helpSpeaksOfThisSystem() {
  // A technician on Windows reads of drive letters and This PC, not of /media.
  QString help;
  // The help of five commands is gathered into one text, so a word that has to be named may stand
  // in any one of them, while a foreign word must be missing from them all.
  for (const QStringList &arguments :
       {QStringList{"--help"}, QStringList{"profile", "--help"}, QStringList{"write", "--help"},
        QStringList{"show", "--help"}, QStringList{"eject", "--help"}}) {
    const Result result = runParams(arguments);
    QCOMPARE(result.status, 0);
    // Windows ends lines with CR LF. Without this the CR would count as a character of its line in
    // the length check below.
    help += QString(result.out).remove(QLatin1Char('\r'));
  }
  // The helper gives two lists: words for places on this system, which must appear, and words of
  // other systems, which must not. In the length check that follows, lines that start with two
  // blanks are exempt from the limit of 79 characters.
  const HelpPlaceWords words = helpPlaceWords();
  for (const QString &word : words.named)
    QVERIFY2(help.contains(word), qPrintable("the help does not name " + word));
  for (const QString &word : words.foreign)
    QVERIFY2(!help.contains(word), qPrintable("the help names " + word));
  // The words are wrapped as the rest of the help is.
  for (const QString &line : help.split(QLatin1Char('\n')))
    if (!line.startsWith(QLatin1String("  "))) QVERIFY2(line.size() <= 79, qPrintable(line));
}

// Two kinds of refusal share this table. Mistakes in the command line end with a hint to `--help`;
// option values that `write` refuses end with "nothing written" and no hint. Both exit with 2.
void TestParamsOutput::badArgumentsWriteNothing_data() {
  QTest::addColumn<QStringList>("arguments");  // STICK stands for the stick's folder
  QTest::addColumn<QStringList>("errLines");

  // Builds the two lines of a command-line mistake. With the command "profile" the hint reads `Try
  // 'kestran-params profile --help'`; with an empty command, for mistakes made before a known
  // command was read, it reads `Try 'kestran-params --help'`.
  const auto usage = [](const QString &message, const QString &command) {
    // The blank goes with the command, so that an empty command does not leave two blanks in the
    // hint.
    const QString help = command.isEmpty() ? QString() : command + ' ';
    return QStringList{"kestran-params: " + message, "kestran-params: Try 'kestran-params " + help +
                                                         "--help' for more information."};
  };
  // One line for each refused value, then one closing line for the run as a whole: two bad values
  // give three lines.
  const auto refused = [](const QStringList &messages) {
    QStringList lines;
    for (const QString &message : messages) lines << "kestran-params: " + message;
    return lines << "kestran-params: nothing written";
  };
  // The rule has two halves, and the rows below break them one at a time where they can: "0" is
  // short enough but out of range, "00042" is 42 and in range but has five characters.
  const QString idRule = "must be a whole number from 1 to 9999 of at most 4 characters";
  const QString nameRule =
      "refused: the service name must be UTF-8 text of at most 11 bytes (as the window's box holds "
      "it: an accented letter takes two), without line breaks or other control characters, and "
      "without a byte-order mark";

  QTest::newRow("nothing") << QStringList{} << usage("missing command", "");
  QTest::newRow("unknown command")
      << QStringList{"format", "STICK"} << usage("unknown command 'format'", "");
  QTest::newRow("unknown option") << QStringList{"--bogus"}
                                  << usage("unknown option '--bogus'", "");
  // What the user typed is echoed with its control characters spelled out, so the escape and the
  // bell arrive as `\x1b` and `\x07` and a terminal does not act on them.
  QTest::newRow("unknown command, escaped")
      << QStringList{"\x1b]0;X\a"} << usage("unknown command '\\x1b]0;X\\x07'", "");
  QTest::newRow("profile missing") << QStringList{"profile"} << usage("missing N", "profile");
  // A bad operand of `profile` counts as a command-line mistake and gets the hint. The same rule
  // broken through `write --profile`, as in the "profile 100" row, gets "nothing written" instead.
  QTest::newRow("profile 0")
      << QStringList{"profile", "0"}
      << usage("profile '0' refused: the profile must be a whole number from 1 to 99", "profile");
  QTest::newRow("profile extra") << QStringList{"profile", "5", "6"}
                                 << usage("extra operand '6'", "profile");
  // The 5 belongs to `--sid`, so no operand is left to be the folder.
  QTest::newRow("write folder missing")
      << QStringList{"write", "--sid", "5"} << usage("missing FOLDER", "write");
  QTest::newRow("write value missing")
      << QStringList{"write", "STICK", "--name"} << usage("missing value after '--name'", "write");
  // `-y` takes no value and `-p` does, but nothing follows. The message names the whole bundle as
  // it was typed, `-yp`.
  QTest::newRow("short value missing")
      << QStringList{"write", "STICK", "-yp"} << usage("missing value after '-yp'", "write");
  QTest::newRow("flag with value") << QStringList{"write", "--yes=1", "STICK"}
                                   << usage("unexpected value after '--yes'", "write");
  QTest::newRow("short unknown") << QStringList{"write", "-x", "STICK"}
                                 << usage("unknown option '-x'", "write");
  // Here the message names just the letter that is unknown, `-x`, and not the bundle `-yxj` around
  // it.
  QTest::newRow("unknown in a bundle")
      << QStringList{"write", "-yxj", "STICK"} << usage("unknown option '-x'", "write");
  // Long names are written in full: Qt's parser takes no shortened ones.
  QTest::newRow("shortened long name")
      << QStringList{"write", "--pro", "5", "STICK"} << usage("unknown option '--pro'", "write");
  // Behind `--` everything is an operand, even what looks like an option, so `--json` counts as a
  // second folder.
  QTest::newRow("two operands after --")
      << QStringList{"show", "--", "STICK", "--json"} << usage("extra operand '--json'", "show");
  QTest::newRow("profile 100")
      << QStringList{"write", "--profile", "100", "STICK"}
      << refused({"--profile '100' refused: the profile must be a whole number from 1 to 99"});
  QTest::newRow("TS ID 0") << QStringList{"write", "--tsid", "0", "STICK"}
                           << refused({"--tsid '0' refused: the TS ID " + idRule});
  QTest::newRow("Service ID 10000") << QStringList{"write", "--sid=10000", "STICK"}
                                    << refused({"--sid '10000' refused: the Service ID " + idRule});
  // The short `-s` is reported by its long name. The row also shows that leading zeros count
  // towards the length.
  QTest::newRow("five characters") << QStringList{"write", "-s", "00042", "STICK"}
                                   << refused({"--sid '00042' refused: the Service ID " + idRule});
  // Both bad values are reported in one run, so the user need not fix one to learn of the other.
  // An empty value is a value that was given: it is refused by the rule and is not "missing value
  // after".
  QTest::newRow("two refused") << QStringList{"write", "STICK", "-t", "22a0", "--sid", ""}
                               << refused({"--tsid '22a0' refused: the TS ID " + idRule,
                                           "--sid '' refused: the Service ID " + idRule});
  // Six letters, a blank and five letters make 12 bytes, one more than the 11 that fit.
  QTest::newRow("name of 12") << QStringList{"write", "--name", "Twelve chars", "STICK"}
                              << refused({"--name 'Twelve chars' " + nameRule});
  // Six bytes, well within the length: the line break alone is the reason. The message shows it as
  // `\n`, so the refusal stays on one line.
  QTest::newRow("name with line break") << QStringList{"write", "--name", "TV\nZEK", "STICK"}
                                        << refused({"--name 'TV\\nZEK' " + nameRule});
  // No control character either, however short the name: a tab, an escape, DEL.
  QTest::newRow("name with tab") << QStringList{"write", "--name", "TV\tZEK", "STICK"}
                                 << refused({"--name 'TV\\tZEK' " + nameRule});
  QTest::newRow("name with escape") << QStringList{"write", "--name", "TV\x1b[2J", "STICK"}
                                    << refused({"--name 'TV\\x1b[2J' " + nameRule});
  QTest::newRow("name with DEL") << QStringList{"write", "--name", "TV\x7f", "STICK"}
                                 << refused({"--name 'TV\\x7f' " + nameRule});
  // NONE stands for the full path of the missing folder. It is known only once the stick is
  // mounted, so the test fills it in.
  QTest::newRow("show no folder")
      << QStringList{"show", "STICK/none"}
      << usage("There is no folder 'NONE'. Plug the USB disk in and pick it again.", "show");
}

void TestParamsOutput::badArgumentsWriteNothing() {
  QFETCH(QStringList, arguments);
  QFETCH(QStringList, errLines);
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // Replaces the word inside each argument and not just whole arguments, so "STICK/none" becomes a
  // path below the stick's folder.
  arguments.replaceInStrings(QStringLiteral("STICK"), stick.path());
  errLines.replaceInStrings(QStringLiteral("STICK"), stick.path());
  // A folder as the tool shows it: absolute, clean, in the system's form.
  errLines.replaceInStrings(QStringLiteral("NONE"),
                            QDir::toNativeSeparators(QDir::cleanPath(stick.path() + "/none")));

  const Result result = runParams(arguments);
  QCOMPARE(result.errLines, errLines);
  QCOMPARE(result.out, QString());
  QCOMPARE(result.status, 2);
  // The stick must still be empty. This is what catches a `write` that reports the bad value but
  // has already saved a file.
  QCOMPARE(filesIn(stick.path()), QStringList());
}

void TestParamsOutput::optionsAreReadTheUsualWays_data() {
  QTest::addColumn<QStringList>("arguments");  // STICK stands for the stick's folder
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QByteArray>("sid");
  QTest::addColumn<QByteArray>("tsid");

  // `-yp5` is the flag `-y` followed by `-p` with its value 5 joined on. The explicit Service ID
  // replaces the profile's 5, while the name and the TS ID still come from profile 5.
  QTest::newRow("bundled flags and a joined value")
      << QStringList{"write", "-yp5", "--sid=42", "STICK"} << QByteArray("TV ZEK 5   ")
      << QByteArray("42") << QByteArray("2214");
  // Without `-p` the values of profile 1 fill what is not given, hence Service ID 1. The name "A"
  // is followed by 10 blanks to make 11 bytes.
  QTest::newRow("options after the folder")
      << QStringList{"write", "STICK", "-t", "7", "--name", "A"} << QByteArray("A          ")
      << QByteArray("1") << QByteArray("7");
  // `-s` and `--sid` are one option in two spellings, so the later 6 replaces the 5 given before
  // it.
  QTest::newRow("the last of two wins")
      << QStringList{"write", "-s", "5", "--sid", "6", "STICK"} << QByteArray("TV ZEK 1   ")
      << QByteArray("6") << QByteArray("2210");
  // What follows `--name` is its value even when it starts with a dash; it is not taken apart into
  // short options.
  QTest::newRow("a value that starts with a dash")
      << QStringList{"write", "--name", "-x-", "STICK"} << QByteArray("-x-        ")
      << QByteArray("1") << QByteArray("2210");
  QTest::newRow("a folder after --")
      << QStringList{"write", "-s9", "--", "STICK/-e"} << QByteArray("TV ZEK 1   ")
      << QByteArray("9") << QByteArray("2210");
}

void TestParamsOutput::optionsAreReadTheUsualWays() {
  QFETCH(QStringList, arguments);
  QFETCH(QByteArray, name);
  QFETCH(QByteArray, sid);
  QFETCH(QByteArray, tsid);
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // The folder for the row with `--` in it. It has to exist before the run, since a folder that is
  // not there is refused. It is made for the other rows as well, where it does no harm.
  QVERIFY(QDir(stick.path()).mkdir(QStringLiteral("-e")));
  arguments.replaceInStrings(QStringLiteral("STICK"), stick.path());

  const Result result = runParams(arguments);
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
  // The files are looked for in the root of the stick for each row, also for the one that names
  // the folder "-e": the folder only tells which stick is meant.
  QCOMPARE(readFileBytes(stick.path() + "/ProgName.txt"), name);
  QCOMPARE(readFileBytes(stick.path() + "/SID.txt"), sid);
  QCOMPARE(readFileBytes(stick.path() + "/TSID.txt"), tsid);
}

// The rows come from a shared helper, which must supply the columns "name" and "fits" that the
// test fetches.
void TestParamsOutput::nameAtTheEdgeAsTheWindowTakesIt_data() { addServiceNameEdgeRows(); }

void TestParamsOutput::nameAtTheEdgeAsTheWindowTakesIt() {
  QFETCH(QString, name);
  QFETCH(bool, fits);
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  const Result result = runParams({"write", "--name", name, stick.path()});
  if (fits) {
    // Written whole, padded to the 11 bytes the modulator reads.
    QCOMPARE(result.status, 0);
    // The padding is counted in bytes of UTF-8, not in characters: "Señal 7" has 7 characters but
    // 8 bytes, so it gets 3 blanks and not 4.
    QByteArray field = name.toUtf8();
    field.append(qsizetype(kestran::NameFieldWidth) - field.size(), ' ');
    QCOMPARE(readFileBytes(stick.path() + "/ProgName.txt"), field);
  } else {
    // Refused whole, as the window's box would not hold it: never cut.
    QCOMPARE(result.status, 2);
    // Compares only the start, since the rest of the line holds a different name in each row.
    // value(0) gives an empty string when nothing was printed, so the check fails then instead of
    // reading past the end of the list.
    QCOMPARE(result.errLines.value(0).startsWith("kestran-params: --name '"), true);
    QCOMPARE(filesIn(stick.path()), QStringList());
  }
}

void TestParamsOutput::writeThenShow() {
  Stick stick(QStringLiteral("size=1m"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // A folder two levels below the root, such as a camera leaves on a card. The files must still
  // land in the root, and this folder must stay empty.
  const QString chosen = stick.path() + "/DCIM/100";
  QVERIFY(QDir().mkpath(chosen));
  // Read before the first write, because the text that `write` is expected to print ends with
  // these details.
  const StickIdentity identity = identityOf(stick);

  // 10 characters in 11 bytes: the "ñ" takes two.
  Result result = runParams(
      {"write", "-p", "5", "--name", QString::fromUtf8("Canal Eñe"), "--sid", "0042", chosen});
  // "Canal Eñe" alone is 9 characters in 10 bytes, so one blank is added, shown as one dot. The
  // literal is split behind `\xB1` because the "e" is a hexadecimal digit and would be read as
  // part of the escape.
  QCOMPARE(result.out,
           QString::fromUtf8("ProgName.txt: written \"Canal E\xC3\xB1"
                             "e\xC2\xB7\"\n"
                             "SID.txt: written \"0042\"\n"
                             "TSID.txt: written \"2214\"\n"
                             "All 3 files written to ") +
               stick.shown() + ".\n" +
               "All 3 files read back from the stick: they hold exactly these bytes.\n" +
               identity.writeLine());
  QCOMPARE(result.errLines, QStringList());
  QCOMPARE(result.status, 0);
  // The three files stand beside DCIM, in the root of the stick.
  QCOMPARE(filesIn(stick.path()), QStringList({"DCIM", "ProgName.txt", "SID.txt", "TSID.txt"}));
  QCOMPARE(readFileBytes(stick.path() + "/ProgName.txt"), QByteArray("Canal E\xC3\xB1"
                                                                     "e "));
  // The identifier is stored as the text that was typed, leading zeros included, and not as the
  // number 42.
  QCOMPARE(readFileBytes(stick.path() + "/SID.txt"), QByteArray("0042"));
  QCOMPARE(readFileBytes(stick.path() + "/TSID.txt"), QByteArray("2214"));
  // Nothing was left in the folder that was named on the command line.
  QCOMPARE(filesIn(chosen), QStringList());

  // `show` is given the same inner folder and has to find the root from it, just as `write` did.
  result = runParams({"show", chosen});
  QCOMPARE(result.out, "Drive root                  " + stick.shown() + "\n" +
                           "File system                 " + tmpfsStickFormat() + "\n" +
                           identity.showLines() +
                           QString::fromUtf8("ProgName.txt  Service name  Canal E\xC3\xB1"
                                             "e\xC2\xB7\n") +
                           "SID.txt       Service ID    0042\n"
                           "TSID.txt      TS ID         2214\n"
                           "All three files are as the editor writes them.\n");
  QCOMPARE(result.status, 0);

  // A second write replaces the files; the JSON names each file and its bytes.
  result = runParams({"write", "--json", stick.path()});
  // The hex is the file byte by byte: 54 56 20 5a 45 4b 20 31 is "TV ZEK 1" and the three 20 are
  // its padding. "text" keeps real blanks here, where the output for people shows dots. The label
  // and serial depend on the system, so they are put in from what the stick told.
  QCOMPARE(result.out,
           "{\"checked\":true,\"failed\":0,\"files\":[{\"checked\":true,"
           "\"hex\":\"5456205a454b2031202020\","
           "\"name\":\"ProgName.txt\",\"text\":\"TV ZEK 1   \",\"written\":true},{\"checked\":true,"
           "\"hex\":\"31\","
           "\"name\":\"SID.txt\",\"text\":\"1\",\"written\":true},{\"checked\":true,"
           "\"hex\":\"32323130\","
           "\"name\":\"TSID.txt\",\"text\":\"2210\",\"written\":true}]," +
               jsonMember("label", identity.label) + ",\"outcome\":\"written\",\"root\":\"" +
               stick.shownInJson() + "\",\"rootHex\":\"" + stick.shown().toUtf8().toHex() + "\"," +
               jsonMember("serial", identity.serial) + ",\"status\":0,\"written\":3}\n");
  QCOMPARE(result.status, 0);
  // The file shrinks from the four bytes "0042" to one. Had the old content been overwritten in
  // place without being cut, it would now hold "1042".
  QCOMPARE(readFileBytes(stick.path() + "/SID.txt"), QByteArray("1"));
}

void TestParamsOutput::outputFailuresAreReported_data() {
  QTest::addColumn<QStringList>("arguments");  // STICK stands for the stick's folder
  QTest::addColumn<int>("sink");               // where standard output goes: a FailingStdout::Kind
  QTest::addColumn<bool>("writes");

  // Seven commands are combined with three kinds of broken output below, which makes 21 rows.
  const QList<QPair<const char *, QStringList>> commands{
      {"show", {"show", "STICK"}},   {"show --json", {"show", "--json", "STICK"}},
      {"write", {"write", "STICK"}}, {"write --json", {"write", "-j", "STICK"}},
      {"profile", {"profile", "5"}}, {"profile --json", {"profile", "--json", "5"}},
      {"help", {"write", "--help"}}};
  // `write --help` starts with "write" as well but saves nothing, so the first word alone does not
  // tell whether files are to be expected.
  const auto writes = [](const QStringList &arguments) {
    return arguments.first() == "write" && !arguments.contains("--help");
  };
  const QList<QPair<const char *, FailingStdout::Kind>> sinks{{"full", FailingStdout::Full},
                                                              {"closed", FailingStdout::Closed},
                                                              {"pipe", FailingStdout::UnreadPipe}};
  for (const auto &[sink, kind] : sinks) {
    for (const auto &[label, arguments] : commands) {
      // Row names look like "show --json >full". The kind is stored as an int, the type its column
      // is declared with, and the test casts it back.
      QTest::addRow("%s >%s", label, sink) << arguments << int(kind) << writes(arguments);
    }
  }
}

void TestParamsOutput::outputFailuresAreReported() {
  QFETCH(QStringList, arguments);
  QFETCH(int, sink);
  QFETCH(bool, writes);
  FailingStdout output{FailingStdout::Kind(sink)};
  // An output that this system cannot provide skips the row, with the helper's reason, before any
  // stick is mounted.
  if (!output.whyMissing().isEmpty()) QSKIP(qPrintable(output.whyMissing()));
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  arguments.replaceInStrings(QStringLiteral("STICK"), stick.path());

  // The files are written whatever happens to the result: a failed print
  // neither ends the program early nor leaves a success behind.
  const Result result =
      runParams(arguments, [&output](QProcess &process) { output.giveTo(process); });
  // The status is 1 even when all three files were saved: a script that reads the output must
  // learn that it did not get it.
  QCOMPARE(result.status, 1);
  QVERIFY2(!result.errLines.isEmpty(), "nothing said on standard error");
  // Only the last line is examined, as others may come before it. The check above keeps last()
  // from being called on an empty list.
  const QString message = result.errLines.last();
  QVERIFY2(message.startsWith("kestran-params: the result could not be printed: "),
           qPrintable(message));
  // The system's words for the failed write, where the tests know them.
  if (!output.failureWords().isEmpty())
    QVERIFY2(message.contains(": " + output.failureWords() + " (standard output)"),
             qPrintable(message));
  // When files were saved the message has to say so, or the user would take the failed print for a
  // failed write. For the other commands it ends at "(standard output)" and claims nothing about
  // files.
  if (writes) {
    QVERIFY2(
        message.endsWith("; 3 of 3 files were written to '" + stick.shown() + "' and stay written"),
        qPrintable(message));
    QCOMPARE(filesIn(stick.path()), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));
  } else {
    QVERIFY2(message.endsWith("(standard output)"), qPrintable(message));
  }
}

void TestParamsOutput::folderNamesReachTheTerminalVisible_data() {
  QTest::addColumn<QStringList>("arguments");  // STICK stands for the stick's folder
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("outLine");  // SHOWN stands for the folder as it must be shown
  QTest::addColumn<QString>("errLine");

  // The statuses differ for reasons that have nothing to do with the name: `write` succeeds,
  // `show` finds no files on the empty stick, and `eject` cannot eject a tmpfs.
  QTest::newRow("write") << QStringList{"write", "STICK"} << 0 << "All 3 files written to SHOWN."
                         << "";
  QTest::newRow("show") << QStringList{"show", "STICK"} << 1 << "Drive root                  SHOWN"
                        << "";
  QTest::newRow("eject") << QStringList{"eject", "STICK"} << 1 << "Eject SHOWN: "
                         << "";
  QTest::newRow("not a folder")
      << QStringList{"show", "STICK/none"} << 2 << ""
      << "kestran-params: There is no folder 'SHOWN/none'. Plug the USB disk in and pick it again.";
  // With `--yes` the files are written even though the folder counts as the system disk, but the
  // disk is not ejected: status 3 stands for files written and stick not ejected.
  QTest::newRow("system disk")
      << QStringList{"write", "--eject", "STICK", "--yes"} << 3 << ""
      << "kestran-params: 'SHOWN' is on the system disk, not a stick; not ejected";
}

void TestParamsOutput::folderNamesReachTheTerminalVisible() {
  SKIP_UNLESS_SYSTEM_HAS(ControlCharactersInNames);
  QFETCH(QStringList, arguments);
  QFETCH(int, status);
  QFETCH(QString, outLine);
  QFETCH(QString, errLine);
  // A stick's label becomes the name of the folder it is mounted at: terminal
  // escapes, a bell, a line break and invisible marks in it must reach the
  // terminal as visible text, never act on it or forge a line.
  QTemporaryDir parent;
  // Holds a window-title sequence that ends in a bell, a clear-screen and a colour sequence, a
  // line break followed by text that looks like a line of output, a soft hyphen (C2 AD) and an
  // Arabic letter mark (D8 9C).
  const QString name =
      QString::fromUtf8("S\x1b]0;PWNED\a\x1b[2J\x1b[31mX\nForged: line\xC2\xAD\xD8\x9C");
  // The same name as it must be printed. The line break becomes `\n`, and the two invisible marks
  // are spelled out byte by byte, `\xc2\xad` and `\xd8\x9c`, although they are valid UTF-8.
  const QString shown =
      parent.path() + "/S\\x1b]0;PWNED\\x07\\x1b[2J\\x1b[31mX\\nForged: line\\xc2\\xad\\xd8\\x9c";
  const QString folder = parent.path() + '/' + name;
  QVERIFY(QDir().mkpath(folder));
  // Declared after the temporary folder, so it is destroyed first: the folder cannot be removed
  // while something is still mounted inside it.
  TmpfsMount mount(folder, QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(mount);
  arguments.replaceInStrings(QStringLiteral("STICK"), folder);

  // With the home folder on the stick, the stick is the user's own disk.
  const Result result = runParams(arguments, [&](QProcess &process) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the "system disk" row carries `--yes`. The other rows keep the real home folder, so the
    // stick is an ordinary one for them.
    if (arguments.contains("--yes")) environment.insert(QStringLiteral("HOME"), folder);
    process.setProcessEnvironment(environment);
  });
  QCOMPARE(result.status, status);
  const QString everything = result.out + result.errLines.join('\n');
  // Both streams are searched character by character. A line break is the one control character
  // allowed, and the two invisible marks from the name are listed by their code points, U+00AD and
  // U+061C.
  for (const QChar c : everything)
    QVERIFY2(c == '\n' || (c >= ' ' && c != QChar(0x7F) && c != QChar(0xAD) && c != QChar(0x61C)),
             qPrintable(QStringLiteral("U+%1 printed").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
  // The character check lets line breaks through, so it would miss the one inside the name. If
  // that one were printed as it is, the text behind it would start a line of its own.
  for (const QString &line : everything.split('\n'))
    QVERIFY2(!line.startsWith("Forged"), "a line was forged");
  // Matches a part of a line, which is why the row for `eject` can stop at "Eject SHOWN: " and
  // leave out the reason that follows.
  if (!outLine.isEmpty()) {
    outLine.replace(QStringLiteral("SHOWN"), shown);
    QVERIFY2(!result.out.split('\n').filter(outLine).isEmpty(), qPrintable(result.out));
  }
  // Unlike the check on standard output, this compares whole lines: contains() on a string list
  // looks for an equal entry.
  if (!errLine.isEmpty())
    QVERIFY2(result.errLines.contains(errLine.replace("SHOWN", shown)), qPrintable(everything));
}

void TestParamsOutput::jsonRootKeepsTheExactBytes() {
  SKIP_UNLESS_SYSTEM_HAS(NamesThatAreNoText);
  // A folder named in Latin-1 ("S\xe9" for "Sé"): the JSON text cannot hold
  // its name, the bytes beside it must. The shell makes the name, since a
  // QString cannot.
  QTemporaryDir parent;
  // `$0` is the program and `$1` the temporary folder. Octal 351 is the byte E9. Status 99 marks a
  // failed mount, so that it can be told from the program's own statuses. The program's status is
  // saved at once, since umount and rmdir would replace `$?`.
  const QString script = QStringLiteral(
      "folder=\"$1/$(printf 'S\\351')\"; mkdir \"$folder\" && mount -t tmpfs -o size=64k tmpfs "
      "\"$folder\" || exit 99\n"
      "\"$0\" show --json \"$folder\"\n"
      "status=$?\n"
      "umount -l \"$folder\" && rmdir \"$folder\"\n"
      "exit $status\n");
  // The arguments behind the script text become `$0` and `$1`, so paths need no quoting inside the
  // script.
  const Result result =
      runProgram(QStringLiteral("sh"), {"-c", script, KESTRAN_PARAMS_PATH, parent.path()});
  if (result.status == 99)
    QSKIP(qPrintable("cannot mount a tmpfs here: " + result.errLines.join(' ')));
  QCOMPARE(result.status, 1);  // no files on it
  const QJsonObject json = QJsonDocument::fromJson(result.out.toUtf8()).object();
  // The hex must end in 2f53e9, which is "/", "S" and the single Latin-1 byte. From it a script
  // can rebuild the exact path.
  QCOMPARE(json.value("rootHex").toString(),
           QString::fromLatin1((QFile::encodeName(parent.path()) + "/S\xe9").toHex()));
  // The byte E9 on its own is not valid UTF-8, so the text shows the replacement character U+FFFD
  // (EF BF BD) in its place.
  QCOMPARE(json.value("root").toString(), parent.path() + QString::fromUtf8("/S\xEF\xBF\xBD"));
}

void TestParamsOutput::systemDiskIsWrittenOnlyWithYes() {
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // With the home folder on the stick, the stick is the user's own disk.
  const auto homeOnStick = [&](QProcess &process) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), stick.path());
    environment.insert(QStringLiteral("USERPROFILE"), stick.shown());  // Windows' home folder
    process.setProcessEnvironment(environment);
  };

  Result result = runParams({"write", stick.path()}, homeOnStick);
  QCOMPARE(result.errLines,
           QStringList({"kestran-params: '" + stick.shown() +
                            "' is on the computer's own system disk, not on a USB disk. --yes "
                            "writes there.",
                        "kestran-params: nothing written"}));
  QCOMPARE(result.status, 2);
  // The refusal comes before the first file is touched, so the stick is still empty when `--yes`
  // is tried next.
  QCOMPARE(filesIn(stick.path()), QStringList());

  result = runParams({"write", "--yes", stick.path()}, homeOnStick);
  QCOMPARE(result.status, 0);
  QCOMPARE(filesIn(stick.path()), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));
}

void TestParamsOutput::stickNotFat32IsWrittenOnlyWithYes_data() {
  QTest::addColumn<QString>("format");  // as the system names it, and the messages

  QTest::newRow("NTFS") << "NTFS";
  QTest::newRow("FAT") << "FAT";
}

void TestParamsOutput::stickNotFat32IsWrittenOnlyWithYes() {
  QFETCH(QString, format);
  const NotFat32Stick stick = notFat32Stick(format);
  // An empty root means that no such stick could be had here, and the helper says why.
  if (stick.root.isEmpty()) QSKIP(qPrintable(stick.skipReason));
  const QString root = "'" + QDir::toNativeSeparators(stick.root) + "'";

  // Without `--yes` the run stops with status 2, explains why the modulator would not find the
  // files, and tells how to get a stick that works.
  Result result = runParams({"write", stick.root});
  QCOMPARE(result.errLines,
           QStringList({QStringLiteral("kestran-params: %1 is formatted as %2. The KESTRAN reads "
                                       "only USB sticks formatted as FAT32, so it would not find "
                                       "these files. --yes writes there.")
                            .arg(root, format),
                        "kestran-params: To make a stick it reads, format one of up to 32 GB as "
                        "FAT32 with Windows (formatting erases it).",
                        "kestran-params: nothing written"}));
  QCOMPARE(result.status, 2);
  QCOMPARE(filesIn(stick.root), QStringList());

  // `--yes` permits the write but does not silence the warning: the status is 0, and standard
  // error still says that the modulator will not read the stick.
  result = runParams({"write", "--yes", stick.root});
  QCOMPARE(result.errLines,
           QStringList({QStringLiteral("kestran-params: Saved and checked: %1 (%2: the modulator "
                                       "will not read it)")
                            .arg(root, format)}));
  QCOMPARE(result.status, 0);
  QCOMPARE(filesIn(stick.root), QStringList({"ProgName.txt", "SID.txt", "TSID.txt"}));

  // All three files as the editor writes them, on a stick the modulator
  // does not read: a problem all the same.
  result = runParams({"show", stick.root});
  QCOMPARE(result.status, 1);
  // The line break in front of each text makes sure that it starts a line and is not found in the
  // middle of another.
  QVERIFY2(result.out.contains("\nFile system                 " + format + "\n") &&
               result.out.contains("\nProblem: the stick is formatted as " + format +
                                   ", and the modulator reads only sticks formatted as FAT32\n"),
           qPrintable(result.out));
}

void TestParamsOutput::mountContainerIsRefused() {
  SKIP_UNLESS_SYSTEM_HAS(DriveFolders);
  // /run/media/$USER holds the mount points of a user's drives; a tmpfs
  // mounted on it catches anything written there by mistake.
  const QString user = QStringLiteral("kestran-test-%1").arg(QCoreApplication::applicationPid());
  const QString container = "/run/media/" + user;
  // Noted before mkpath() creates the parent along with the folder, so that the clean-up removes
  // /run/media only if it was not there before.
  const bool hadRunMedia = QFileInfo::exists(QStringLiteral("/run/media"));
  if (!QDir().mkpath(container)) QSKIP(qPrintable("cannot create " + container));
  // Declared before the mount, so it runs after the mount object is gone; a folder that is still a
  // mount point cannot be removed. rmdir() removes empty folders only, so nothing that somebody
  // else put there is lost.
  const auto cleanUp = qScopeGuard([&] {
    QDir().rmdir(container);
    if (!hadRunMedia) QDir().rmdir(QStringLiteral("/run/media"));
  });
  TmpfsMount mount(container, QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(mount);

  // The invented name is passed as USER, which makes this container the /run/media/$USER of the
  // program under test.
  const Result result = runParams({"write", container}, [&](QProcess &process) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("USER"), user);
    process.setProcessEnvironment(environment);
  });
  // Choosing the container counts as a mistake on the command line: the second line is the hint to
  // `--help`, not "nothing written".
  QCOMPARE(
      result.errLines,
      QStringList({"kestran-params: '" + container +
                       "' only lists the drives; it is not a USB disk. Pick the USB disk itself.",
                   "kestran-params: Try 'kestran-params write --help' for more information."}));
  QCOMPARE(result.status, 2);
  QCOMPARE(filesIn(container), QStringList());
}

void TestParamsOutput::failingStickReportsEveryFile_data() {
  QTest::addColumn<QString>("mountOptions");
  QTest::addColumn<QStringList>("lines");

  // One page: room for one file's block, not for three. Nothing is written.
  QTest::newRow("full") << "size=4k"
                        << QStringList{"ProgName.txt: not written: The stick is full. (error 101)",
                                       "SID.txt: not written: The stick is full. (error 101)",
                                       "TSID.txt: not written: The stick is full. (error 101)",
                                       "0 of 3 files written to STICK; 3 failed."};
  // Under Wine the stick reads as access denied (see writeProtectedErrorNumber).
  const QString protectedLine = writeProtectedErrorNumber() == 150
                                    ? ": not written: The stick is write-protected. (error 150)"
                                    : ": not written: The stick does not allow this file to be "
                                      "written. (error 5)";
  // Mounted read-only with enough room, so that protection and not space is the reason. Each of
  // the three files is reported: the program does not stop at the first failure.
  QTest::newRow("write-protected")
      << "ro,size=64k"
      << QStringList{"ProgName.txt" + protectedLine, "SID.txt" + protectedLine,
                     "TSID.txt" + protectedLine, "0 of 3 files written to STICK; 3 failed."};
}

void TestParamsOutput::failingStickReportsEveryFile() {
  QFETCH(QString, mountOptions);
  QFETCH(QStringList, lines);
  Stick stick(mountOptions);
  SKIP_UNLESS_MOUNTED(stick.mount);

  const Result result = runParams({"write", stick.path()});
  lines.replaceInStrings("STICK", stick.shown());
  // `write` names the stick even when all files failed. The line break is trimmed off because the
  // output is compared line by line.
  if (const QString named = identityOf(stick).writeLine(); !named.isEmpty())
    lines << named.trimmed();
  QCOMPARE(result.out.split('\n', Qt::SkipEmptyParts), lines);
  QCOMPARE(result.status, 1);

  // A script reads the same from the JSON: nothing written, nothing checked.
  const Result json = runParams({"write", "--json", stick.path()});
  const QJsonObject counts = QJsonDocument::fromJson(json.out.toUtf8()).object();
  // The default of -1 is a value that no check expects, so a missing or misspelled key fails the
  // test. Without it toInt() would give 0 and "written" would pass by accident.
  QCOMPARE(counts.value("written").toInt(-1), 0);
  QCOMPARE(counts.value("failed").toInt(-1), 3);
  // The default is true for the same reason: a missing key must not pass for the expected false.
  QCOMPARE(counts.value("checked").toBool(true), false);
  QCOMPARE(counts.value("files").toArray().size(), 3);
  for (const QJsonValue file : counts.value("files").toArray())
    QCOMPARE(file.toObject().value("written").toBool(true), false);
  QCOMPARE(json.status, 1);
  QCOMPARE(filesIn(stick.path()), QStringList());
}

void TestParamsOutput::showReadsWhatTheWindowWrote() {
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  {
    // The block ends the window's life before `show` runs, so the program reads what is left on
    // the stick once the editor is gone.
    WindowDriver window;
    QVERIFY(window.open());
    window.typeInto(window.nameBox(), QString::fromUtf8("Señal 7"));
    // Pasted: the box takes no "$" from the keyboard.
    window.serviceIdBox()->setText(QStringLiteral("$1F"));
    window.answerPicker(stick.path());
    window.clickSave();
    QCOMPARE(window.dialogMismatches(), QStringList());
  }

  // "$1F" is shown as it was typed and not as 31. The TS ID was not touched in the window and
  // keeps 2210, the value of profile 1.
  const Result result = runParams({"show", stick.path()});
  QCOMPARE(result.out, "Drive root                  " + stick.shown() + "\n" +
                           "File system                 " + tmpfsStickFormat() + "\n" +
                           identityOf(stick).showLines() +
                           QString::fromUtf8("ProgName.txt  Service name  Señal 7") + Dots + "\n" +
                           "SID.txt       Service ID    $1F\n"
                           "TSID.txt      TS ID         2210\n"
                           "All three files are as the editor writes them.\n");
  QCOMPARE(result.status, 0);
}

void TestParamsOutput::pastedNulNeverReachesTheStick() {
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  {
    WindowDriver window;
    QVERIFY(window.open());
    // Copied from a file that holds one, pasted with Ctrl+V over the name.
    QApplication::clipboard()->setText(QStringLiteral("TV").append(QChar(0)).append("ZEK\t1"));
    // With the whole text selected the paste replaces it; otherwise the result would be mixed with
    // the name that was already in the box.
    window.selectAllIn(window.nameBox());
    QTest::keyClick(window.nameBox(), Qt::Key_V, Qt::ControlModifier);
    // The box drops the NUL and the tab and keeps what stands behind them: of the eight characters
    // pasted, six stay. A paste cut at the NUL would leave just "TV".
    QCOMPARE(window.nameBox()->text(), QStringLiteral("TVZEK1"));
    window.answerPicker(stick.path());
    window.clickSave();
    QCOMPARE(window.dialogMismatches(), QStringList());
  }
  // Six bytes of name and five blanks: the removed characters leave no gap, and the padding brings
  // the field to 11.
  QCOMPARE(readFileBytes(stick.path() + "/ProgName.txt"), QByteArray("TVZEK1     "));
  const Result shown = runParams({"show", stick.path()});
  QVERIFY2(shown.out.endsWith("All three files are as the editor writes them.\n"),
           qPrintable(shown.out));
  QCOMPARE(shown.status, 0);
}

void TestParamsOutput::showFlagsBrokenFiles_data() {
  QTest::addColumn<QByteArray>("name");  // a null QByteArray: no such file; "<folder>": a folder
  QTest::addColumn<QByteArray>("sid");
  QTest::addColumn<QByteArray>("tsid");
  QTest::addColumn<QStringList>("problems");

  // Eight characters and three blanks, the 11 bytes of a proper name. Rows that test something
  // else use it, so that the name adds no problem of its own.
  const QByteArray name = "TV ZEK 1   ";
  QTest::newRow("as written") << name << QByteArray("1") << QByteArray("2210") << QStringList();
  QTest::newRow("short name") << QByteArray("TV ZEK 1") << QByteArray("1") << QByteArray("2210")
                              << QStringList{
                                     "ProgName.txt is 8 bytes; the modulator reads exactly 11"};
  // FF does not occur in UTF-8. Seven bytes before it and three blanks after it keep the length at
  // 11, so the encoding is the one problem reported.
  QTest::newRow("name not UTF-8") << QByteArray("TV ZEK \xff   ") << QByteArray("1")
                                  << QByteArray("2210")
                                  << QStringList{"ProgName.txt is not valid UTF-8"};
  // Eight characters, a blank, CR and LF make exactly 11 bytes, so the length is right. The two
  // characters together are reported as one problem.
  QTest::newRow("name with CR LF")
      << QByteArray("TV ZEK 1 \r\n") << QByteArray("1") << QByteArray("2210")
      << QStringList{"ProgName.txt holds a line break"};
  // A control character is one byte, so the name keeps its 11: only the
  // character is wrong.
  for (const char *control : {"\x00", "\t", "\x1b", "\x7f"})
    QTest::addRow("name with %s", QByteArray(control, 1).toPercentEncoding().constData())
        << (QByteArray("TV ZEK ") + QByteArray(control, 1) + "   ") << QByteArray("1")
        << QByteArray("2210") << QStringList{"ProgName.txt holds a control character"};
  // One file can have several problems: the mark at the start of SID.txt is reported, and the
  // number behind it is still read and found out of range. The 2210 in TSID.txt is fine, so only
  // its line break is named.
  QTest::newRow("marks and range")
      << name
      << QByteArray(
             "\xEF\xBB\xBF"
             "0")
      << QByteArray("2210\n")
      << QStringList{"SID.txt starts with a byte-order mark",
                     "SID.txt holds 0; the Service ID must be a whole number from 1 to 9999",
                     "TSID.txt holds a line break"};
  // 10000 can be read as a number and is reported with its value; "22a0" cannot be read, so the
  // message says that instead of giving a number.
  QTest::newRow("not numbers")
      << name << QByteArray("10000") << QByteArray("22a0")
      << QStringList{"SID.txt holds 10000; the Service ID must be a whole number from 1 to 9999",
                     "TSID.txt is not a readable whole number; the TS ID must be a whole "
                     "number from 1 to 9999"};
  // Readable numbers in range, but longer than the box: write refuses them.
  QTest::newRow("identifiers too long")
      << name << QByteArray("000000042") << QByteArray(" \t 42")
      << QStringList{"SID.txt holds 9 characters; the Service ID box holds at most 4",
                     "TSID.txt holds 5 characters; the TS ID box holds at most 4"};
  // A null array means that no file is made, so ProgName.txt is missing. The folder takes the name
  // of the third file and must be reported as such, not as missing.
  QTest::newRow("missing and folder")
      << QByteArray() << QByteArray("1") << QByteArray("<folder>")
      << QStringList{"ProgName.txt is missing",
                     "TSID.txt is not a regular file (a link, a folder or a device)"};
}

void TestParamsOutput::showFlagsBrokenFiles() {
  QFETCH(QByteArray, name);
  QFETCH(QByteArray, sid);
  QFETCH(QByteArray, tsid);
  QFETCH(QStringList, problems);
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  const QList<QPair<QString, QByteArray>> files{
      {"ProgName.txt", name}, {"SID.txt", sid}, {"TSID.txt", tsid}};
  for (const auto &[fileName, bytes] : files) {
    // The null check tells a missing file from an empty one: an array that is empty but not null
    // would still make a file of 0 bytes.
    if (bytes == "<folder>")
      QVERIFY(QDir(stick.path()).mkdir(fileName));
    else if (!bytes.isNull())
      QVERIFY(writeFileBytes(stick.path() + '/' + fileName, bytes));
  }

  const Result result = runParams({"show", stick.path()});
  // Keeps the lines that start with "Problem: " and strips that start, so the rows can list the
  // bare messages. The order counts in the comparison: first the name, then the Service ID, then
  // the TS ID.
  QStringList flagged = result.out.split('\n').filter(QRegularExpression("^Problem: "));
  flagged.replaceInStrings(QRegularExpression("^Problem: "), QString());
  QCOMPARE(flagged, problems);
  QCOMPARE(result.status, problems.isEmpty() ? 0 : 1);

  // Scripts get the same problems, by file and code.
  const QJsonObject json =
      QJsonDocument::fromJson(runParams({"show", "--json", stick.path()}).out.toUtf8()).object();
  QCOMPARE(json.value("ok").toBool(), problems.isEmpty());
  // The JSON is checked by the number of problems and by "ok"; the wording is compared above, on
  // the text output.
  QCOMPARE(json.value("problems").toArray().size(), problems.size());
}

void TestParamsOutput::showHoldsFilesToTheRulesOfWrite_data() {
  // There is no column for the expected result: the verdict of `write` on the same text is what
  // `show` is held to.
  QTest::addColumn<QString>("sid");

  for (const char *sid : {"42", "0042", " 42", "+7", "$1F", "x1F", "%101", "000000042", " \t 42",
                          "0", "10000", "-1", "4 2", "", "$FFFF"})
    QTest::newRow(sid[0] ? sid : "empty") << QString::fromLatin1(sid);
}

void TestParamsOutput::showHoldsFilesToTheRulesOfWrite() {
  QFETCH(QString, sid);
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);

  // What write takes, show passes on the stick; what write refuses, show flags.
  const Result written = runParams({"write", "--sid", sid, stick.path()});
  // Status 0 is accepted and 2 is refused. Any other status, such as 1 for a failing stick, is no
  // verdict on the value and would make the comparison below meaningless.
  QVERIFY2(written.status == 0 || written.status == 2, qPrintable(written.errLines.join('\n')));
  // All three files are written by hand, because a refused `write` leaves none. The name and the
  // TS ID are proper ones, so the Service ID alone decides what `show` says.
  QVERIFY(writeFileBytes(stick.path() + "/ProgName.txt", "TV ZEK 1   "));
  QVERIFY(writeFileBytes(stick.path() + "/SID.txt", sid.toLatin1()));
  QVERIFY(writeFileBytes(stick.path() + "/TSID.txt", "2210"));
  const Result shown = runParams({"show", stick.path()});
  // "0042" gives 0 from both programs. "000000042" is refused by `write` with 2, so `show` must
  // end with 1 although the number itself is in range.
  QCOMPARE(shown.status, written.status == 0 ? 0 : 1);
}

void TestParamsOutput::ejectKeepsTheSystemsWordsBehindVerbose_data() {
  QTest::addColumn<QStringList>("arguments");  // the folder is added

  QTest::newRow("eject") << QStringList{"eject"};
  QTest::newRow("write --eject") << QStringList{"write", "--eject"};
}

void TestParamsOutput::ejectKeepsTheSystemsWordsBehindVerbose() {
  QFETCH(QStringList, arguments);
  // A tmpfs is no drive the program ejects, and the system says why in words
  // of its own (D-Bus' for a bus that is not there, UDisks' for a device it
  // does not know): the JSON holds them; the technician's line only with
  // --verbose.
  Stick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // Runs the command with the given options between it and the folder, and returns the status and
  // the last line printed. Each call is a full run, so the `write` row saves the files again each
  // time.
  const auto ejectLine = [&](const QStringList &options) {
    const Result result = runParams(arguments + options + QStringList{stick.path()});
    // The eject's line is the last: write's lines come before it.
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    return qMakePair(result.status, lines.isEmpty() ? QString() : lines.constLast());
  };
  // write's files were written and checked: only the eject did not happen.
  const bool written = arguments.first() == "write";
  // `write --eject` ends with 3, which tells a script that the files are saved and only the eject
  // is missing. A plain `eject` has nothing else to report and ends with 1.
  const int notEjected = written ? 3 : 1;
  const auto [jsonStatus, json] = ejectLine({"--json"});
  QCOMPARE(jsonStatus, notEjected);
  // write --json prints one object, the eject's inside it.
  const QJsonObject printed = QJsonDocument::fromJson(json.toUtf8()).object();
  const QJsonObject outcome = written ? printed.value("eject").toObject() : printed;
  const QString result = outcome.value("result").toString();
  // Which of the three it is depends on the system the test runs on, for example on whether a
  // service for drives answers, so any of them is accepted.
  QVERIFY2(QStringList({"no-service", "not-ejectable", "unsupported"}).contains(result),
           qPrintable(json));
  const QString detail = outcome.value("detail").toString();

  // The advice is the same whatever the system said, so its words stay out of the plain line.
  const QString words = "Eject " + stick.shown() + ": Use the system's eject, then remove it.";
  const auto [plainStatus, plain] = ejectLine({});
  QCOMPARE(plainStatus, notEjected);
  QCOMPARE(plain, words);
  const auto [verboseStatus, verbose] = ejectLine({"--verbose"});
  QCOMPARE(verboseStatus, notEjected);
  // The detail comes from the JSON run, so the words need not be known here, but the system has to
  // answer alike in both runs. Where it gave none, `--verbose` adds nothing, not even empty
  // brackets.
  QCOMPARE(verbose, detail.isEmpty() ? words : words + " (" + detail + ")");
}

void TestParamsOutput::shellCompletion_data() {
  QTest::addColumn<QString>("shell");
  QTest::addColumn<QString>("line");
  QTest::addColumn<QStringList>("offered");

  // The folder the shell runs in holds the folders "USB DISK", "*" and
  // "other" and the file "afile".
  for (const char *shell : {"bash", "zsh", "fish"}) {
    QTest::addRow("%s: command", shell) << shell << "kestran-params wr" << QStringList{"write"};
    QTest::addRow("%s: option", shell)
        << shell << "kestran-params write --pr" << QStringList{"--profile"};
    // Of the profiles 1 to 99, eleven start with 9: the 9 itself and 90 to 99.
    QTest::addRow("%s: profile number", shell)
        << shell << "kestran-params write --profile 9"
        << QStringList{"9", "90", "91", "92", "93", "94", "95", "96", "97", "98", "99"};
    // "afile" must not be offered, since `show` takes a folder. Expected names are listed in the
    // order that sorting by code point gives ("*", then "U", then "o"), because the test sorts the
    // candidates.
    QTest::addRow("%s: folders", shell)
        << shell << "kestran-params show " << QStringList{"*", "USB DISK", "other"};
    QTest::addRow("%s: a label with a blank", shell)
        << shell << "kestran-params eject U" << QStringList{"USB DISK"};
    QTest::addRow("%s: batch", shell) << shell << "kestran-params ba" << QStringList{"batch"};
    QTest::addRow("%s: batch option", shell)
        << shell << "kestran-params batch --re" << QStringList{"--record"};
    // The plan is a file, not a folder.
    QTest::addRow("%s: batch plan", shell)
        << shell << "kestran-params batch --plan a" << QStringList{"afile"};
  }
}

void TestParamsOutput::shellCompletion() {
  QFETCH(QString, shell);
  QFETCH(QString, line);
  QFETCH(QStringList, offered);
  SKIP_UNLESS_SYSTEM_HAS(CompletionShells);
  // A shell that is not installed skips its own rows; those of the other shells still run.
  if (QStandardPaths::findExecutable(shell).isEmpty())
    QSKIP(qPrintable(shell + " is not installed"));
  QTemporaryDir here;
  // The blank shows whether a name is split in two, and the folder named "*" whether it is
  // expanded to the other names instead of being offered as it is.
  for (const char *folder : {"USB DISK", "*", "other"}) QVERIFY(QDir(here.path()).mkdir(folder));
  QVERIFY(writeFileBytes(here.path() + "/afile", ""));

  // The shell's completion script, cli/kestran-params.<shell>.
  const QString script = QStringLiteral(KESTRAN_SOURCE_DIR "/cli/kestran-params.") + shell;
  QStringList arguments;
  // The line is split into COMP_WORDS as bash would do it. A blank at its end starts a new, empty
  // word: "kestran-params show " gives three words, and COMP_CWORD is 2. Descriptor 3 is a copy of
  // standard error, so the note from compopt gets out even where the completion function redirects
  // its own errors.
  if (shell == "bash") {
    // Each candidate on a line of its own, as COMPREPLY holds it; compopt is
    // only at work inside a real completion, so its request is noted here.
    const char *const complete =
        "exec 3>&2; compopt() { echo \"compopt $*\" >&3; }; source \"$1\"; read -ra "
        "COMP_WORDS <<< \"$2\"; "
        "[[ $2 == *' ' ]] && COMP_WORDS+=(''); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
        "_kestran_params; printf '%s\\n' \"${COMPREPLY[@]}\"";
    // Behind the script text, "bash" fills `$0`, the completion script `$1` and the line to
    // complete `$2`.
    arguments = {"-c", complete, "bash", script, line};
  } else if (shell == "zsh") {
    // `-f` keeps zsh from reading the user's start files, which could change what is offered. fish
    // gets `--no-config` below for the same reason.
    arguments = {"-f", KESTRAN_SOURCE_DIR "/tests/helpers/zsh_candidates.zsh", script, line};
  } else {
    arguments = {"--no-config", "-c", "source $argv[1]; complete -C $argv[2]", "--", script, line};
  }
  // The shell runs inside the prepared folder, because the lines to complete use relative names
  // and the candidates come from the current folder.
  const ProcessResult result = runProgram(
      shell, arguments, [&](QProcess &process) { process.setWorkingDirectory(here.path()); });
  QCOMPARE(result.status, 0);

  QStringList candidates = result.out.split('\n', Qt::SkipEmptyParts);
  // The shells decorate their candidates in different ways; this brings them to bare names, so
  // that one expected list serves all three.
  for (QString &candidate : candidates) {
    if (shell == "zsh")
      candidate.remove(QRegularExpression(R"(\\(?=.))"));            // zsh offers them quoted
    if (shell == "fish") candidate = candidate.section('\t', 0, 0);  // then a description
    if (candidate.endsWith('/')) candidate.chop(1);                  // fish marks folders
  }
  candidates.sort();
  QCOMPARE(candidates, offered);
  // Names with blanks are quoted by bash only if the completion asks for it with `-o filenames`.
  // The row that ends in a blank is the one completing folders from nothing, so the request must
  // show up there.
  if (shell == "bash" && line.endsWith(' '))
    QCOMPARE(result.errLines, QStringList({"compopt -o filenames"}));
}

void TestParamsOutput::readmeNamesEveryOption() {
  // The README's part on kestran-params and each command's --help must name
  // the same options.
  QFile readme(QStringLiteral(KESTRAN_SOURCE_DIR "/README.md"));
  QVERIFY(readme.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(readme.readAll());
  // Takes what stands between this heading and the next one of the same level. If the heading is
  // reworded, the part comes out empty and the check below fails, so the options are not searched
  // for in an empty text.
  const QString part = text.section(QStringLiteral("## The command-line tool: `kestran-params`"), 1)
                           .section(QStringLiteral("\n## "), 0, 0);
  QVERIFY(!part.isEmpty());
  for (const char *command : {"profile", "write", "show", "eject", "batch"}) {
    const Result help = runParams({command, "--help"});
    QCOMPARE(help.status, 0);
    // Matches a help line such as "  -p, --profile" or one with the long name alone, and captures
    // the long name. The pattern is tied to the start of a line, so an option mentioned in the
    // middle of a sentence is not picked up.
    const QRegularExpression option(QStringLiteral("^  (?:-\\w, )?\\s*(--[a-z]+)"),
                                    QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : option.globalMatch(help.out)) {
      // `--help` is left out of the comparison, so the README need not repeat it for each command.
      if (match.captured(1) == "--help") continue;
      QVERIFY2(
          part.contains("`" + match.captured(1)) || part.contains(" [" + match.captured(1)),
          qPrintable(QStringLiteral("%1 %2 is not in the README").arg(command, match.captured(1))));
    }
  }
  // The exit statuses, as the program's --help lists them.
  const QString help = runParams({"--help"}).out;
  // Help and README wrap their lines at different places. simplified() turns each line break into
  // a single blank, so a phrase is found even where it runs over two lines.
  for (const char *reason : {"not ejected", "could not be printed", "nothing written"}) {
    QVERIFY2(help.simplified().contains(QLatin1String(reason)), reason);
    QVERIFY2(part.simplified().contains(QLatin1String(reason)), reason);
  }
}

// In a build with Qt Widgets this main() creates a QApplication, which the tests that open the
// editor's window need. The include below it brings in the code generated for the class, which has
// to be compiled here because the class is declared in this source and not in a header.
QTEST_MAIN(TestParamsOutput)
#include "tst_params_output.moc"
