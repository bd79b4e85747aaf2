// Saves onto sticks that fail or lie on purpose (the tests' own FUSE stick),
// through the real window and the real kestran-params process: a flush or
// close that fails, or a read-back that differs, fails exactly its own file,
// listed in file order whichever step found it, and never ends as a save that
// worked. A write or fsync that fails is said as the system said it, and
// the file's state after it (its old bytes put back where they could be) is
// said as it is. And a stick that swaps a link in at the last moment gets nothing
// written off the stick.
#include "support/faulty_stick.h"
#include "support/process_run.h"
#include "support/strip_link.h"
#include "support/stick_files.h"
#include "support/window_driver.h"

#include <QtTest>
#include <QtWidgets>

namespace {

const QStringList ParameterFiles{"ProgName.txt", "SID.txt", "TSID.txt"};
// What the window's default profile writes.
const QList<QByteArray> DefaultBytes{"TV ZEK 1   ", "1", "2210"};

// Error numbers as both programs report them.
constexpr int DiskFull = 101;
constexpr int ReadBackDiffers = 16000;

constexpr int DeviceFailure = 162;  // EIO

// A file that failed, as a report names it.
struct Failure {
  QString file;
  int errorNumber;
  // It reached the stick: only reading it back failed, or found other bytes.
  bool written = false;
};

// The rows both programs are held to: the stick's faults and the files that
// must fail, in file order.
void addFaultRows() {
  QTest::addColumn<FaultyStick::Faults>("faults");
  QTest::addColumn<QList<Failure>>("failures");

  FaultyStick::Faults fsyncFails;
  fsyncFails.fsyncFails = "SID.txt";
  QTest::newRow("fsync of SID.txt fails") << fsyncFails << QList<Failure>{{"SID.txt", DiskFull}};
  FaultyStick::Faults closeFails;
  closeFails.closeFails = "SID.txt";
  QTest::newRow("close of SID.txt fails") << closeFails << QList<Failure>{{"SID.txt", DiskFull}};
  // "2210" written, "2211" read: a stick that lost the write but kept the length.
  FaultyStick::Faults altered;
  altered.readAltered = "TSID.txt";
  QTest::newRow("TSID.txt reads back altered")
      << altered << QList<Failure>{{"TSID.txt", ReadBackDiffers, true}};
  // Written, then unreadable: it is on the stick, unchecked, and said so.
  FaultyStick::Faults unreadable;
  unreadable.readFails = "SID.txt";
  QTest::newRow("SID.txt cannot be read back")
      << unreadable << QList<Failure>{{"SID.txt", DeviceFailure, true}};
  // The third file fails while it is written, the first only when it is read
  // back after all three: the report is still in file order.
  FaultyStick::Faults mixed;
  mixed.readAltered = "ProgName.txt";
  mixed.fsyncFails = "TSID.txt";
  QTest::newRow("late and early failures")
      << mixed << QList<Failure>{{"ProgName.txt", ReadBackDiffers, true}, {"TSID.txt", DiskFull}};
}

// The lines that name a failed file, each as "<file>: ... (error N)".
QList<Failure> failuresIn(const QStringList &lines) {
  static const QRegularExpression line(QStringLiteral("^(\\S+\\.txt): .*\\(error (\\d+)\\)\\s*$"));
  QList<Failure> found;
  for (const QString &text : lines) {
    const QRegularExpressionMatch match = line.match(text);
    if (match.hasMatch()) found.append({match.captured(1), match.captured(2).toInt()});
  }
  return found;
}

QString described(const QList<Failure> &failures) {
  QStringList parts;
  for (const Failure &failure : failures)
    parts << QStringLiteral("%1 %2").arg(failure.file).arg(failure.errorNumber);
  return parts.join(QStringLiteral(", "));
}

// Each line naming a file that was written but could not be read back says
// so, in the window's words and the tool's alike.
void expectReadBackWords(const QStringList &lines, const QList<Failure> &failures) {
  for (const Failure &failure : failures) {
    if (!failure.written || failure.errorNumber == ReadBackDiffers) continue;
    const QStringList named = lines.filter(QRegularExpression("^" + failure.file + ": "));
    QCOMPARE(named.size(), 1);
    QVERIFY2(named.first().contains(QStringLiteral("written, but it could not be read back")),
             qPrintable(named.first()));
  }
}

// Every file that did not fail holds what was meant.
void expectGoodFilesStored(const FaultyStick &stick, const QList<Failure> &failures) {
  for (int i = 0; i < 3; ++i) {
    const bool failed = std::any_of(failures.begin(), failures.end(),
                                    [&](const Failure &f) { return f.file == ParameterFiles[i]; });
    if (!failed) QCOMPARE(stick.storedBytes(ParameterFiles[i]), DefaultBytes[i]);
  }
}

// The rows of a write or fsync that fails on SID.txt: what the system said
// is what the technician reads, beside the number 101 ("Disk Full") that
// every failed hand-over of the bytes keeps, and the report says what the
// file holds now, its old bytes put back where they could be.
void addWriteFaultRows() {
  QTest::addColumn<FaultyStick::Faults>("faults");
  QTest::addColumn<QByteArray>("oldSid");  // "<missing>": none before the save
  QTest::addColumn<QString>("sidLine");
  QTest::addColumn<QByteArray>("storedSid");
  QTest::addColumn<QString>("holds");  // as --json names it
  QTest::addColumn<QString>("putBack");

  const QString cutAndLost =
      QStringLiteral(" It is now empty. Its old bytes could not be put back. (error 101)");
  const QString putBackButFaulty = QStringLiteral(
      " Its old bytes were put back, but the stick reported a fault while they were written. "
      "(error 101)");
  const QString putBack = QStringLiteral(" Its old bytes were put back. (error 101)");
  const struct {
    const char *errorName;
    QString words;
  } reasons[] = {{"EIO", "The stick failed while writing."},
                 {"EROFS", "The stick became write-protected while writing."},
                 {"ENOSPC", "The stick is full."}};
  for (const auto &reason : reasons) {
    const QString start = "SID.txt: not written: " + reason.words;
    FaultyStick::Faults write;
    write.writeFails = QStringLiteral("SID.txt");
    write.failWith = QLatin1String(reason.errorName);
    // Putting the old bytes back fails the same way.
    QTest::addRow("write fails with %s", reason.errorName)
        << write << QByteArray("1111") << start + cutAndLost << QByteArray("") << "empty"
        << "failed";
    FaultyStick::Faults fsync;
    fsync.fsyncFails = QStringLiteral("SID.txt");
    fsync.failWith = QLatin1String(reason.errorName);
    QTest::addRow("fsync fails with %s", reason.errorName)
        << fsync << QByteArray("1111") << start + putBackButFaulty << QByteArray("1111") << "old"
        << "unconfirmed";
    FaultyStick::Faults once = write;
    once.failTimes = 1;
    QTest::addRow("write fails once with %s", reason.errorName)
        << once << QByteArray("1111") << start + putBack << QByteArray("1111") << "old"
        << "done";
  }
  FaultyStick::Faults fsyncOnce;
  fsyncOnce.fsyncFails = QStringLiteral("SID.txt");
  fsyncOnce.failTimes = 1;
  QTest::newRow("fsync fails once with EIO")
      << fsyncOnce << QByteArray("1111")
      << "SID.txt: not written: The stick failed while writing." + putBack << QByteArray("1111")
      << "old"
      << "done";
  // Nothing stood there: nothing to put back, and the empty file it left is said.
  FaultyStick::Faults newFile;
  newFile.writeFails = QStringLiteral("SID.txt");
  QTest::newRow("write of a new file fails with EIO")
      << newFile << QByteArray("<missing>")
      << "SID.txt: not written: The stick failed while writing. It is now empty. (error 101)"
      << QByteArray("") << "empty"
      << "";
}

// Saves the window's values to `stick`, the picker and the one message box
// answered as a user would; what the window printed on standard output.
QByteArray saveFromWindow(WindowDriver &window, const FaultyStick &stick) {
  window.answerPicker(stick.path());
  window.answerMessage();
  return window.clickSavePrinting();
}

// Puts an old set on the stick: ProgName.txt and TSID.txt of another
// profile, and SID.txt as the row says.
bool storeOldSet(const FaultyStick &stick, const QByteArray &oldSid) {
  return stick.store("ProgName.txt", "OLD NAME   ") && stick.store("TSID.txt", "9999") &&
         (oldSid == "<missing>" || stick.store("SID.txt", oldSid));
}

}  // namespace

Q_DECLARE_METATYPE(FaultyStick::Faults)
Q_DECLARE_METATYPE(Failure)

class TestStickFaults : public QObject {
  Q_OBJECT

 private slots:
  void commandReportsEachFaultyFile_data() { addFaultRows(); }
  void commandReportsEachFaultyFile();
  void windowReportsEachFaultyFile_data() { addFaultRows(); }
  void windowReportsEachFaultyFile();
  void commandSaysWhyAndWhatStays_data() { addWriteFaultRows(); }
  void commandSaysWhyAndWhatStays();
  void windowSaysWhyAndWhatStays_data() { addWriteFaultRows(); }
  void windowSaysWhyAndWhatStays();
  void linkPlantedBeforeTheOpenLeadsNowhere();
};

void TestStickFaults::commandSaysWhyAndWhatStays() {
  QFETCH(FaultyStick::Faults, faults);
  QFETCH(QByteArray, oldSid);
  QFETCH(QString, sidLine);
  QFETCH(QByteArray, storedSid);
  QFETCH(QString, holds);
  QFETCH(QString, putBack);
  // A fresh stick for each run: a fault that fails once is then spent.
  for (const bool json : {false, true}) {
    FaultyStick stick(faults);
    SKIP_UNLESS_FAULTY_STICK(stick);
    QVERIFY(storeOldSet(stick, oldSid));
    QStringList arguments{"write", "--profile", "1", stick.path()};
    if (json) arguments.insert(1, "--json");
    const ProcessResult result = runProgram(QStringLiteral(KESTRAN_PARAMS_PATH), arguments);
    QCOMPARE(result.status, 1);
    QCOMPARE(stick.storedBytes("SID.txt"), storedSid);
    expectGoodFilesStored(stick, {{"SID.txt", DiskFull}});
    if (!json) {
      QCOMPARE(result.out.split(QLatin1Char('\n'))
                   .filter(QRegularExpression(QStringLiteral("^SID\\.txt: "))),
               QStringList({sidLine}));
      continue;
    }
    const QJsonObject sid = QJsonDocument::fromJson(result.out.toUtf8())
                                .object()
                                .value("files")
                                .toArray()[1]
                                .toObject();
    QCOMPARE(sid.value("error").toInt(), DiskFull);
    QCOMPARE(sid.value("message").toString(), QStringLiteral("Disk Full"));
    QVERIFY2(sidLine.contains(sid.value("words").toString()), qPrintable(result.out));
    QCOMPARE(sid.value("holds").toString(), holds);
    QCOMPARE(sid.value("putBack").toString(), putBack);
  }
}

void TestStickFaults::windowSaysWhyAndWhatStays() {
  QFETCH(FaultyStick::Faults, faults);
  QFETCH(QByteArray, oldSid);
  QFETCH(QString, sidLine);
  QFETCH(QByteArray, storedSid);
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(storeOldSet(stick, oldSid));
  WindowDriver window;
  QVERIFY(window.open());
  const QByteArray printed = saveFromWindow(window, stick);

  QCOMPARE(window.dialogMismatches(), QStringList());
  QCOMPARE(window.messages().size(), 1);
  QCOMPARE(window.messages()
               .value(0)
               .text.split(QLatin1Char('\n'))
               .filter(QRegularExpression(QStringLiteral("^SID\\.txt: "))),
           QStringList({sidLine}));
  // The line on standard output keeps the number's own message.
  QCOMPARE(QString::fromUtf8(printed).trimmed(),
           QStringLiteral("File handling error occurred. Details: EInOutError/Disk Full"));
  QCOMPARE(stick.storedBytes("SID.txt"), storedSid);
  expectGoodFilesStored(stick, {{"SID.txt", DiskFull}});
}

void TestStickFaults::commandReportsEachFaultyFile() {
  QFETCH(FaultyStick::Faults, faults);
  QFETCH(QList<Failure>, failures);
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);

  const ProcessResult text =
      runProgram(QStringLiteral(KESTRAN_PARAMS_PATH), {"write", "--profile", "1", stick.path()});
  QCOMPARE(text.status, 1);
  QCOMPARE(described(failuresIn(text.out.split(QLatin1Char('\n')))), described(failures));
  expectGoodFilesStored(stick, failures);

  const ProcessResult json = runProgram(QStringLiteral(KESTRAN_PARAMS_PATH),
                                        {"write", "--json", "--profile", "1", stick.path()});
  QCOMPARE(json.status, 1);
  const QJsonObject result = QJsonDocument::fromJson(json.out.toUtf8()).object();
  expectReadBackWords(text.out.split(QLatin1Char('\n')), failures);
  // A file that read back other than meant, or not at all, was written all
  // the same: it counts as written, and not as checked.
  const auto notWritten =
      std::count_if(failures.begin(), failures.end(), [](const Failure &f) { return !f.written; });
  QCOMPARE(result.value("written").toInt(-1), 3 - notWritten);
  QCOMPARE(result.value("failed").toInt(-1), failures.size());
  QCOMPARE(result.value("checked").toBool(true), false);
  QList<Failure> unchecked;
  QList<Failure> unwritten;
  const QJsonArray files = result.value("files").toArray();
  QCOMPARE(files.size(), 3);
  for (int i = 0; i < files.size(); ++i) {
    const QJsonObject item = files[i].toObject();
    QCOMPARE(item.value("name").toString(), ParameterFiles[i]);
    const Failure failure{ParameterFiles[i], item.value("error").toInt()};
    if (!item.value("checked").toBool(true)) unchecked.append(failure);
    if (!item.value("written").toBool(true)) unwritten.append(failure);
  }
  QCOMPARE(described(unchecked), described(failures));
  QCOMPARE(unwritten.size(), notWritten);
}

void TestStickFaults::windowReportsEachFaultyFile() {
  QFETCH(FaultyStick::Faults, faults);
  QFETCH(QList<Failure>, failures);
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);
  WindowDriver window;
  QVERIFY(window.open());
  const QByteArray printed = saveFromWindow(window, stick);

  QCOMPARE(window.dialogMismatches(), QStringList());
  QCOMPARE(window.messages().size(), 1);
  const auto box = window.messages().value(0);
  QCOMPARE(box.icon, QMessageBox::Critical);
  QCOMPARE(described(failuresIn(box.text.split(QLatin1Char('\n')))), described(failures));
  expectReadBackWords(box.text.split(QLatin1Char('\n')), failures);
  // One error line on standard output for each failed file.
  QCOMPARE(QString::fromUtf8(printed).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(),
           failures.size());
  QVERIFY2(!stripText(window.strip()).startsWith(QStringLiteral("Saved")),
           qPrintable(stripText(window.strip())));
  expectGoodFilesStored(stick, failures);
}

void TestStickFaults::linkPlantedBeforeTheOpenLeadsNowhere() {
  TmpfsStick stick(QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick.mount);
  // The link leads to a name that does not exist yet, in a folder off the
  // stick: following it would create the file there.
  QTemporaryDir outside;
  const QString target = outside.filePath(QStringLiteral("SID.txt"));

  const ProcessResult result = runProgram(
      QStringLiteral(KESTRAN_PARAMS_PATH), {"write", "--profile", "1", stick.path()},
      [&](QProcess &process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", QStringLiteral(KESTRAN_PLANTED_LINK_SHIM));
        environment.insert("KESTRAN_PLANT_LINK_NAME", "SID.txt");
        environment.insert("KESTRAN_PLANT_LINK_TARGET", target);
        // A sanitized build's runtime would refuse a library loaded before it.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") +
                                               QStringLiteral(":verify_asan_link_order=0"));
        process.setProcessEnvironment(environment);
      });

  // The shim did its part, or this test proves nothing.
  QVERIFY2(QFileInfo(stick.path() + "/SID.txt").isSymLink(), "no link was planted");
  QCOMPARE(filesIn(outside.path()), QStringList());
  QCOMPARE(result.status, 1);
  QCOMPARE(described(failuresIn(result.out.split(QLatin1Char('\n')))),
           described({{"SID.txt", 5}}));  // Access denied
  QCOMPARE(readFileBytes(stick.path() + "/ProgName.txt"), DefaultBytes[0]);
  QCOMPARE(readFileBytes(stick.path() + "/TSID.txt"), DefaultBytes[2]);
}

QTEST_MAIN(TestStickFaults)
#include "tst_stick_faults.moc"
