// Writing the parameter files on real file systems: a temporary folder, and
// tmpfs mounts standing in for a full and for a write-protected USB stick.
#include "core/stick/parameter_export.h"
#include "core/stick/save_outcome.h"
#include "core/stick/stick_room.h"
#include "platform/error_number.h"

#include "support/other_save.h"
#include "support/special_files.h"
#include "support/taken_names.h"
#include "support/system_answers.h"
#include "support/system_features.h"
#include "support/tmpfs_mount.h"

#include <QtTest>

#include <chrono>
#include <thread>

using namespace kestran;

namespace {

const ParameterContents Defaults = buildParameterContents("TV ZEK 1", "1", "2210");

QByteArray readFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

// The lines the window prints for a save's failed files.
QStringList errorLinesOf(const SaveReport &report) {
  QStringList lines;
  for (const std::string &line : describeSave(report, {}, StickFormat()).errorLines())
    lines << QString::fromStdString(line);
  return lines;
}

void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// "SID.txt=101" for each failed file; "busy" for a save that waited in vain.
QStringList failedFiles(const SaveReport &report) {
  if (report.busy) return {QStringLiteral("busy")};
  QStringList names;
  for (const FailedFile &failure : report.failures)
    names << QStringLiteral("%1=%2")
                 .arg(QString::fromStdString(failure.fileName))
                 .arg(failure.errorNumber);
  return names;
}

const QString Line150 = QStringLiteral(
    "File handling error occurred. Details: EInOutError/Unknown Run-Time error : 150");
const QString LineDiskFull =
    QStringLiteral("File handling error occurred. Details: EInOutError/Disk Full");
const QString LineAccessDenied =
    QStringLiteral("File handling error occurred. Details: EInOutError/Access denied");

}  // namespace

class TestFileWriting : public QObject {
  Q_OBJECT

 private slots:
  void writesTheExactBytes();
  void secondSaveReplacesTheFirst();
  void missingFolderFailsEveryFile();
  void stickWithoutRoomKeepsItsOldFiles_data();
  void stickWithoutRoomKeepsItsOldFiles();
  void stickThatTellsNoSizeTakesTheFiles();
  void writeProtectedStickReportsEveryFile();
  void takenNameRefusesTheWholeSet_data();
  void takenNameRefusesTheWholeSet();
  void anotherSaveToTheStickIsWaitedFor_data();
  void anotherSaveToTheStickIsWaitedFor();
  void fileThatReadsBackOtherwiseFails_data();
  void fileThatReadsBackOtherwiseFails();
  void fileMountedOverANameIsRefused();
  void movedRootAndLockKeepWhatTheyHold();

 private:
  QTemporaryDir scratch_;
};

void TestFileWriting::writesTheExactBytes() {
  const SaveReport report =
      saveParameterFiles(HeldRoot::open(scratch_.path().toStdString()), Defaults);
  QVERIFY(report.saved());
  QCOMPARE(readFile(scratch_.filePath("ProgName.txt")), QByteArray("TV ZEK 1   "));
  QCOMPARE(readFile(scratch_.filePath("SID.txt")), QByteArray("1"));
  QCOMPARE(readFile(scratch_.filePath("TSID.txt")), QByteArray("2210"));
  QVERIFY(errorLinesOf(report).isEmpty());
}

void TestFileWriting::secondSaveReplacesTheFirst() {
  QTemporaryDir stick;
  const HeldRoot root = HeldRoot::open(stick.path().toStdString());
  QVERIFY(
      saveParameterFiles(root, buildParameterContents("ABCDEFGHIJKLM", "9999", "2308")).saved());
  QVERIFY(saveParameterFiles(root, buildParameterContents("", "42", "7")).saved());
  QCOMPARE(readFile(stick.filePath("ProgName.txt")), QByteArray(11, ' '));
  QCOMPARE(readFile(stick.filePath("SID.txt")), QByteArray("42"));
  QCOMPARE(readFile(stick.filePath("TSID.txt")), QByteArray("7"));
}

void TestFileWriting::missingFolderFailsEveryFile() {
  const SaveReport failures = saveParameterFiles(
      HeldRoot::open(scratch_.filePath("no-such-drive").toStdString()), Defaults);
  const QString failed = QStringLiteral("=%1").arg(missingFolderErrorNumber());
  QCOMPARE(failedFiles(failures),
           QStringList({"ProgName.txt" + failed, "SID.txt" + failed, "TSID.txt" + failed}));
  // Windows says "path not found" (3) where POSIX systems say ENOENT (2).
  const QString missing =
      missingFolderErrorNumber() == 3
          ? QStringLiteral("File handling error occurred. Details: EInOutError/Invalid filename")
          : QStringLiteral("File handling error occurred. Details: EInOutError/File not found");
  QCOMPARE(errorLinesOf(failures), QStringList({missing, missing, missing}));
}

void TestFileWriting::stickWithoutRoomKeepsItsOldFiles_data() {
  QTest::addColumn<QString>("options");
  QTest::addColumn<QStringList>("oldFiles");

  // One page: room for one file's block and no other.
  QTest::newRow("empty, room for one file") << "size=4k" << QStringList();
  // Two pages, both taken by the old identifiers: the name has no room, and
  // truncating the old files first would lose them.
  QTest::newRow("old identifiers, no room for the name")
      << "size=8k" << QStringList{"SID.txt", "TSID.txt"};
}

void TestFileWriting::stickWithoutRoomKeepsItsOldFiles() {
  QFETCH(QString, options);
  QFETCH(QStringList, oldFiles);
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), options);
  SKIP_UNLESS_MOUNTED(stick);
  for (const QString &name : oldFiles) {
    QFile file(stick.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write("2214"), qint64(4));
  }

  const SaveReport failures = saveParameterFiles(HeldRoot::open(stick.path().toStdString()),
                                                 buildParameterContents("TV ZEK 5", "5", "42"));
  QCOMPARE(failedFiles(failures), QStringList({"ProgName.txt=101", "SID.txt=101", "TSID.txt=101"}));
  QCOMPARE(errorLinesOf(failures), QStringList({LineDiskFull, LineDiskFull, LineDiskFull}));
  // Nothing was touched: no new file, the old ones as they were.
  QCOMPARE(QDir(stick.path()).entryList(QDir::Files, QDir::Name), oldFiles);
  for (const QString &name : oldFiles) QCOMPARE(readFile(stick.filePath(name)), QByteArray("2214"));
}

void TestFileWriting::stickThatTellsNoSizeTakesTheFiles() {
  // A FAT32 image through fusefat reports 0 total and 0 free bytes. Under
  // Wine, script/windows maps one as a drive and names it here; on Linux,
  // tst_real_sticks saves onto one mounted by itself.
  const QString root = qEnvironmentVariable("KESTRAN_SIZELESS_DRIVE");
  if (root.isEmpty())
    QSKIP(
        "no stick that tells no size is mapped (KESTRAN_SIZELESS_DRIVE is unset; script/windows "
        "maps a FAT32 image through fusefat under Wine)");
  // The runner checks that the drive tells no size; Qt tells it too where it
  // can read the volume (Wine can when the drive has a device).
  if (const QStorageInfo drive(root); drive.isValid()) QCOMPARE(drive.bytesTotal(), qint64(0));
  const QDir stick(root);
  for (const char *name : {"ProgName.txt", "SID.txt", "TSID.txt"})
    QFile::remove(stick.filePath(name));

  const HeldRoot held = HeldRoot::open(QDir::toNativeSeparators(root).toStdWString());
  QVERIFY(hasRoomFor(held, {{"ProgName.txt", 11}, {"SID.txt", 1}, {"TSID.txt", 4}}));
  const SaveReport report =
      saveParameterFiles(held, buildParameterContents("TV ZEK 5", "5", "2214"));
  // Joined, so that a failure names the files and their errors.
  QCOMPARE(failedFiles(report).join(QStringLiteral(", ")), QString());
  QVERIFY(errorLinesOf(report).isEmpty());
  QCOMPARE(readFile(stick.filePath("ProgName.txt")), QByteArray("TV ZEK 5   "));
  QCOMPARE(readFile(stick.filePath("SID.txt")), QByteArray("5"));
  QCOMPARE(readFile(stick.filePath("TSID.txt")), QByteArray("2214"));
}

void TestFileWriting::writeProtectedStickReportsEveryFile() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("ro,size=64k"));
  SKIP_UNLESS_MOUNTED(stick);

  const SaveReport failures =
      saveParameterFiles(HeldRoot::open(stick.path().toStdString()), Defaults);
  const int number = writeProtectedErrorNumber();
  const QString failed = QStringLiteral("=%1").arg(number);
  QCOMPARE(failedFiles(failures),
           QStringList({"ProgName.txt" + failed, "SID.txt" + failed, "TSID.txt" + failed}));
  const QString line = number == 150 ? Line150 : LineAccessDenied;
  QCOMPARE(errorLinesOf(failures), QStringList({line, line, line}));
}

void TestFileWriting::takenNameRefusesTheWholeSet_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("name");
  // Each kind at one of the three names in turn, so the first, a middle and
  // the last file are each the one in the way.
  int row = 0;
  for (const QString &kind : TakenName::kinds()) {
    const QString name = QString::fromUtf8(ParameterFileNames[row++ % 3]);
    QTest::newRow(qPrintable(kind + " at " + name)) << kind << name;
  }
}

void TestFileWriting::takenNameRefusesTheWholeSet() {
  QFETCH(QString, kind);
  QFETCH(QString, name);
  QTemporaryDir stick;
  // The stick holds an earlier set; the other names must keep it.
  for (std::string_view file : ParameterFileNames)
    if (QString::fromUtf8(file) != name) writeBytes(stick.filePath(QString::fromUtf8(file)), "OLD");
  const TakenName taken(kind, stick.filePath(name));
  if (!taken.skipReason().isEmpty()) QSKIP(qPrintable(taken.skipReason()));

  const SaveReport report =
      saveParameterFiles(HeldRoot::open(stick.path().toStdString()), Defaults);
  QVERIFY(!report.saved());
  QCOMPARE(failedFiles(report), QStringList());
  QCOMPARE(report.refusals.size(), std::size_t(1));
  QCOMPARE(report.refusals.front().kind, PlanFinding::Kind::NameTaken);
  QCOMPARE(QString::fromStdString(report.refusals.front().fact.values.at(0).text), name);
  QCOMPARE(report.writtenCount(), std::size_t(0));
  QCOMPARE(errorLinesOf(report), QStringList());
  for (std::string_view file : ParameterFileNames)
    if (QString::fromUtf8(file) != name)
      QCOMPARE(readFile(stick.filePath(QString::fromUtf8(file))), QByteArray("OLD"));
  QCOMPARE(taken.harmDone(), QString());
}

void TestFileWriting::anotherSaveToTheStickIsWaitedFor_data() {
  QTest::addColumn<int>("heldForMs");
  QTest::addColumn<QStringList>("failed");

  // The other save ends while this one waits: this one then saves.
  QTest::newRow("released during the wait") << 150 << QStringList();
  // The other save outlasts the wait: nothing of this one is written.
  QTest::newRow("held for the whole wait") << 2000 << QStringList{"busy"};
}

void TestFileWriting::anotherSaveToTheStickIsWaitedFor() {
  QFETCH(int, heldForMs);
  QFETCH(QStringList, failed);
  QTemporaryDir stick;
  writeBytes(stick.filePath("SID.txt"), "2214");

  const OtherSave other(stick.path(), std::chrono::milliseconds(heldForMs));
  QVERIFY(other.holds());

  SaveHooks hooks;
  hooks.lockWait = std::chrono::milliseconds(800);
  const SaveReport report =
      saveParameterFiles(HeldRoot::open(stick.path().toStdString()),
                         buildParameterContents("TV ZEK 5", "5", "2214"), hooks);
  QCOMPARE(failedFiles(report), failed);
  QVERIFY(errorLinesOf(report).isEmpty());
  if (report.busy) {
    QCOMPARE(QDir(stick.path()).entryList(QDir::Files), QStringList({"SID.txt"}));
    QCOMPARE(readFile(stick.filePath("SID.txt")), QByteArray("2214"));
  } else {
    QCOMPARE(readFile(stick.filePath("SID.txt")), QByteArray("5"));
  }
}

void TestFileWriting::fileThatReadsBackOtherwiseFails_data() {
  QTest::addColumn<QString>("changed");
  QTest::addColumn<QByteArray>("heldInstead");
  QTest::addColumn<QStringList>("failed");

  // A stick that lost the write, kept part of it, or kept more.
  QTest::newRow("old content kept")
      << "SID.txt" << QByteArray("7999") << QStringList{"SID.txt=16000"};
  QTest::newRow("cut short") << "ProgName.txt" << QByteArray("TV ZEK")
                             << QStringList{"ProgName.txt=16000"};
  QTest::newRow("longer") << "TSID.txt" << QByteArray("22100") << QStringList{"TSID.txt=16000"};
  QTest::newRow("emptied") << "TSID.txt" << QByteArray() << QStringList{"TSID.txt=16000"};
  QTest::newRow("same bytes again") << "SID.txt" << QByteArray("1") << QStringList();
}

void TestFileWriting::fileThatReadsBackOtherwiseFails() {
  QFETCH(QString, changed);
  QFETCH(QByteArray, heldInstead);
  QFETCH(QStringList, failed);
  QTemporaryDir stick;

  // The stick's content changes behind the save once the file is written,
  // as on a failing or fake-capacity stick that drops or mangles writes.
  SaveHooks hooks;
  hooks.afterFileWritten = [&](std::string_view name) {
    if (name == changed.toStdString()) writeBytes(stick.filePath(changed), heldInstead);
  };
  const SaveReport report =
      saveParameterFiles(HeldRoot::open(stick.path().toStdString()), Defaults, hooks);
  QCOMPARE(failedFiles(report), failed);
  QCOMPARE(errorLinesOf(report),
           QStringList(failed.size(),
                       "File handling error occurred. Details: EInOutError/Read back differs"));
}

void TestFileWriting::fileMountedOverANameIsRefused() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  QTemporaryDir computer;
  const QString precious = computer.filePath("settings.ini");
  for (const QString &path : {precious, stick.path() + "/SID.txt"}) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
  }
  // The name on the stick now leads to a file of another file system.
  BindMount planted(precious, stick.path() + "/SID.txt");
  SKIP_UNLESS_MOUNTED(planted);

  const SaveReport report =
      saveParameterFiles(HeldRoot::open(stick.path().toStdString()), Defaults);
  QCOMPARE(report.refusals.size(), std::size_t(1));
  QCOMPARE(report.refusals.front().kind, PlanFinding::Kind::NameTaken);
  QCOMPARE(errorLinesOf(report), QStringList());
  QCOMPARE(readFile(precious), QByteArray("keep me"));
  // Nothing of the set was written beside it.
  QCOMPARE(readFile(stick.path() + "/ProgName.txt"), QByteArray("<missing>"));
  QCOMPARE(readFile(stick.path() + "/TSID.txt"), QByteArray("<missing>"));
}

// A held root and its save lock passed on by a move keep holding, and what
// they were moved from holds nothing.
void TestFileWriting::movedRootAndLockKeepWhatTheyHold() {
  QTemporaryDir stick;
  HeldRoot first = HeldRoot::open(stick.path().toStdString());
  const HeldRoot root = std::move(first);
  // What the root was moved from holds is what this test asks.
  // NOLINTNEXTLINE(bugprone-use-after-move)
  QCOMPARE(first.openError(), io_error::FileNotFound);
  QCOMPARE(first.writeFile("SID.txt", "1").errorNumber, io_error::FileNotFound);
  QVERIFY(root.writeFile("SID.txt", "1").ok());
  QCOMPARE(readFile(stick.filePath("SID.txt")), QByteArray("1"));

  // Another save asks from a thread of its own, as the window's save thread
  // and a second window would.
  const auto anotherSave = [&root] {
    SaveLock::State state = SaveLock::State::Unavailable;
    std::thread([&] { state = root.lockForSave(std::chrono::milliseconds(0)).state(); }).join();
    return state;
  };
  {
    SaveLock taken = root.lockForSave(std::chrono::milliseconds(0));
    QCOMPARE(taken.state(), SaveLock::State::Held);
    const SaveLock lock = std::move(taken);
    QCOMPARE(anotherSave(), SaveLock::State::Busy);
  }
  QCOMPARE(anotherSave(), SaveLock::State::Held);
}

QTEST_GUILESS_MAIN(TestFileWriting)
#include "tst_file_writing.moc"
