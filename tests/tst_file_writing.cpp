// Writing the parameter files on real file systems: a temporary folder, and
// tmpfs mounts standing in for a full and for a write-protected USB stick.
#include "export/drive_root.h"
#include "export/parameter_export.h"

#include "support/tmpfs_mount.h"

#include <QtTest>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

using namespace kestran;

namespace {

const ParameterContents Defaults = BuildParameterContents("TV ZEK 1", "1", "2210");

QByteArray ReadFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

// Error lines go to a real stream, read back after the save.
class ErrorLines {
 public:
  ErrorLines() : stream_(std::tmpfile()) {}
  ~ErrorLines() { std::fclose(stream_); }
  std::FILE *stream() const { return stream_; }
  QStringList lines() const {
    std::rewind(stream_);
    QByteArray all;
    char buffer[256];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, stream_)) > 0) all.append(buffer, got);
    std::fseek(stream_, 0, SEEK_END);
    QStringList result = QString::fromUtf8(all).split(QLatin1Char('\n'));
    if (result.last().isEmpty()) result.removeLast();
    return result;
  }

 private:
  std::FILE *stream_;
};

// Makes `link` a symbolic link to the file `target`; on failure, the reason.
// On Windows that is a real symbolic link (a reparse point): QFile::link
// would make a .lnk shortcut there, which is an ordinary file.
QString MakeFileLink(const QString &target, const QString &link) {
#ifdef Q_OS_WIN
  const DWORD allowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  const std::wstring linkName = QDir::toNativeSeparators(link).toStdWString();
  if (!CreateSymbolicLinkW(linkName.c_str(), QDir::toNativeSeparators(target).toStdWString().c_str(),
                           allowUnprivileged))
    return QStringLiteral("CreateSymbolicLinkW failed with error %1 (it needs Developer Mode "
                          "or the right to create symbolic links)")
        .arg(GetLastError());
  const DWORD attributes = GetFileAttributesW(linkName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return QStringLiteral("CreateSymbolicLinkW reported success but left no reparse point "
                          "(as Wine does)");
  return {};
#else
  return QFile::link(target, link) ? QString() : QStringLiteral("QFile::link failed");
#endif
}

QStringList Failed(const std::vector<FailedFile> &failures) {
  QStringList names;
  for (const FailedFile &failure : failures)
    names << QStringLiteral("%1=%2").arg(QString::fromStdString(failure.fileName)).arg(failure.errorNumber);
  return names;
}

const QString Line150 =
    QStringLiteral("File handling error occurred. Details: EInOutError/Unknown Run-Time error : 150");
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
  void fullStickKeepsTheFirstFileAndReportsTheRest();
  void writeProtectedStickReportsEveryFile();
  void linkIsRefusedAndItsTargetLeftAlone();
  void folderOrFifoAtAFileNameIsRefused();
  void stickUnmountedHalfwayKeepsTheFilesOffTheMountPoint();
  void fileMountedOverANameIsRefused();

 private:
  QTemporaryDir scratch_;
};

void TestFileWriting::writesTheExactBytes() {
  ErrorLines errors;
  const auto failures = WriteParameterFiles(HeldRoot::Open(scratch_.path().toStdString()), Defaults, errors.stream());
  QVERIFY(failures.empty());
  QCOMPARE(ReadFile(scratch_.filePath("ProgName.txt")), QByteArray("TV ZEK 1   "));
  QCOMPARE(ReadFile(scratch_.filePath("SID.txt")), QByteArray("1"));
  QCOMPARE(ReadFile(scratch_.filePath("TSID.txt")), QByteArray("2210"));
  QVERIFY(errors.lines().isEmpty());
}

void TestFileWriting::secondSaveReplacesTheFirst() {
  QTemporaryDir stick;
  const HeldRoot root = HeldRoot::Open(stick.path().toStdString());
  QVERIFY(WriteParameterFiles(root, BuildParameterContents("ABCDEFGHIJKLM", "9999", "2308"), nullptr).empty());
  QVERIFY(WriteParameterFiles(root, BuildParameterContents("", "42", "7"), nullptr).empty());
  QCOMPARE(ReadFile(stick.filePath("ProgName.txt")), QByteArray(11, ' '));
  QCOMPARE(ReadFile(stick.filePath("SID.txt")), QByteArray("42"));
  QCOMPARE(ReadFile(stick.filePath("TSID.txt")), QByteArray("7"));
}

void TestFileWriting::missingFolderFailsEveryFile() {
  ErrorLines errors;
  const auto failures =
      WriteParameterFiles(HeldRoot::Open(scratch_.filePath("no-such-drive").toStdString()), Defaults, errors.stream());
#ifdef Q_OS_WIN
  // Windows says "path not found" (3) where POSIX systems say ENOENT.
  QCOMPARE(Failed(failures), QStringList({"ProgName.txt=3", "SID.txt=3", "TSID.txt=3"}));
  const QString missing =
      QStringLiteral("File handling error occurred. Details: EInOutError/Invalid filename");
#else
  QCOMPARE(Failed(failures), QStringList({"ProgName.txt=2", "SID.txt=2", "TSID.txt=2"}));
  const QString missing =
      QStringLiteral("File handling error occurred. Details: EInOutError/File not found");
#endif
  QCOMPARE(errors.lines(), QStringList({missing, missing, missing}));
}

void TestFileWriting::fullStickKeepsTheFirstFileAndReportsTheRest() {
  QTemporaryDir mountPoint;
  // One page: room for the first file's block and no other.
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=4k"));
  SKIP_UNLESS_MOUNTED(stick);

  ErrorLines errors;
  const auto failures = WriteParameterFiles(HeldRoot::Open(stick.path().toStdString()), Defaults, errors.stream());
  QCOMPARE(Failed(failures), QStringList({"SID.txt=101", "TSID.txt=101"}));
  QCOMPARE(errors.lines(), QStringList({LineDiskFull, LineDiskFull}));
  QCOMPARE(ReadFile(stick.filePath("ProgName.txt")), QByteArray("TV ZEK 1   "));
}

void TestFileWriting::writeProtectedStickReportsEveryFile() {
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("ro,size=64k"));
  SKIP_UNLESS_MOUNTED(stick);

  ErrorLines errors;
  const auto failures = WriteParameterFiles(HeldRoot::Open(stick.path().toStdString()), Defaults, errors.stream());
  const int number = WriteProtectedErrorNumber();
  const QString failed = QStringLiteral("=%1").arg(number);
  QCOMPARE(Failed(failures),
           QStringList({"ProgName.txt" + failed, "SID.txt" + failed, "TSID.txt" + failed}));
  const QString line = number == 150 ? Line150 : LineAccessDenied;
  QCOMPARE(errors.lines(), QStringList({line, line, line}));
}

void TestFileWriting::linkIsRefusedAndItsTargetLeftAlone() {
  QTemporaryDir computer;
  QTemporaryDir stick;
  const QString precious = computer.filePath("settings.ini");
  {
    QFile file(precious);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
  }
  const QString notLinked = MakeFileLink(precious, stick.filePath("ProgName.txt"));
  if (!notLinked.isEmpty()) QSKIP(qPrintable(notLinked));

  ErrorLines errors;
  const auto failures = WriteParameterFiles(HeldRoot::Open(stick.path().toStdString()), Defaults, errors.stream());
  QCOMPARE(Failed(failures), QStringList({"ProgName.txt=5"}));
  QCOMPARE(errors.lines(), QStringList({LineAccessDenied}));
  QCOMPARE(ReadFile(precious), QByteArray("keep me"));
  QVERIFY(QFileInfo(stick.filePath("ProgName.txt")).isSymLink());
  QCOMPARE(ReadFile(stick.filePath("SID.txt")), QByteArray("1"));
  QCOMPARE(ReadFile(stick.filePath("TSID.txt")), QByteArray("2210"));
}

void TestFileWriting::folderOrFifoAtAFileNameIsRefused() {
  QTemporaryDir stick;
  QVERIFY(QDir(stick.path()).mkdir("SID.txt"));
#ifdef Q_OS_WIN
  // Windows keeps no FIFOs in a file system: the folder alone stands in the way.
  const QStringList refused({"SID.txt=5"});
#else
  QVERIFY(::mkfifo(QFile::encodeName(stick.filePath("TSID.txt")).constData(), 0600) == 0);
  const QStringList refused({"SID.txt=5", "TSID.txt=5"});
#endif

  ErrorLines errors;
  // A FIFO opened for writing with no reader would block; the save must not.
  const auto failures = WriteParameterFiles(HeldRoot::Open(stick.path().toStdString()), Defaults, errors.stream());
  QCOMPARE(Failed(failures), refused);
  QCOMPARE(errors.lines(), QStringList(refused.size(), LineAccessDenied));
  QCOMPARE(ReadFile(stick.filePath("ProgName.txt")), QByteArray("TV ZEK 1   "));
}

void TestFileWriting::stickUnmountedHalfwayKeepsTheFilesOffTheMountPoint() {
#ifndef Q_OS_LINUX
  QSKIP("unmounts a stick in the middle of a save: Linux mounts only");
#else
  QTemporaryDir mountPoint;
  TmpfsMount stick(mountPoint.path(), QStringLiteral("size=64k"));
  SKIP_UNLESS_MOUNTED(stick);
  QVERIFY(QDir(stick.path()).mkdir("backup"));
  // What the stick holds, seen through a folder opened before it goes.
  const int stickView = ::open(QFile::encodeName(stick.path()).constData(), O_PATH | O_DIRECTORY);
  QVERIFY(stickView >= 0);
  const auto onStick = [stickView](const char *name) {
    struct stat status {};
    return ::fstatat(stickView, name, &status, 0) == 0 ? qint64(status.st_size) : qint64(-1);
  };

  const ChosenFolder chosen = ResolveChosenFolder(QFile::encodeName(stick.path() + "/backup").toStdString());
  QCOMPARE(chosen.kind, RootKind::Ordinary);
  QVERIFY(chosen.root.writeFile("ProgName.txt", Defaults[0]).ok());
  // The held root keeps the stick from being unmounted in the middle of a
  // save; a lazy unmount takes it off its mount point all the same.
  QCOMPARE(::umount2(QFile::encodeName(stick.path()).constData(), 0), -1);
  QCOMPARE(errno, EBUSY);
  QCOMPARE(::umount2(QFile::encodeName(stick.path()).constData(), MNT_DETACH), 0);
  QVERIFY(!QFileInfo::exists(stick.path() + "/backup"));

  QVERIFY(chosen.root.writeFile("SID.txt", Defaults[1]).ok());
  QVERIFY(chosen.root.writeFile("TSID.txt", Defaults[2]).ok());
  // Nothing fell into the bare mount-point folder on the computer's disk.
  QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList());
  QCOMPARE(onStick("ProgName.txt"), qint64(11));
  QCOMPARE(onStick("SID.txt"), qint64(1));
  QCOMPARE(onStick("TSID.txt"), qint64(4));
  ::close(stickView);
#endif
}

void TestFileWriting::fileMountedOverANameIsRefused() {
#ifndef Q_OS_LINUX
  QSKIP("mounts a file over a name on the stick: Linux bind mounts only");
#else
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

  ErrorLines errors;
  const auto failures = WriteParameterFiles(HeldRoot::Open(stick.path().toStdString()), Defaults, errors.stream());
  QCOMPARE(Failed(failures), QStringList({"SID.txt=5"}));
  QCOMPARE(errors.lines(), QStringList({LineAccessDenied}));
  QCOMPARE(ReadFile(precious), QByteArray("keep me"));
  QCOMPARE(ReadFile(stick.path() + "/ProgName.txt"), QByteArray("TV ZEK 1   "));
  QCOMPARE(ReadFile(stick.path() + "/TSID.txt"), QByteArray("2210"));
#endif
}

QTEST_GUILESS_MAIN(TestFileWriting)
#include "tst_file_writing.moc"
