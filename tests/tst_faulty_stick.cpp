// The tests' own faulty stick does what the save tests rely on it to do: each
// fault really happens, on the named file alone, and a stick without faults
// passes everything through to its backing folder, with every read reaching
// the driver. A stick that failed to fail would let a later test pass for the
// wrong reason.
#include "support/faulty_stick.h"

#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Step { Write, Fsync, Close };

// The error number of each step of a save's write of `bytes` to `path`: open,
// write, fsync, close; all -1 when the open failed.
struct StepErrors {
  int write = -1;
  int fsync = -1;
  int close = -1;
};

StepErrors writeAndFlush(const QString &path, const QByteArray &bytes) {
  StepErrors errors;
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return errors;
  errors.write = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() ? 0 : errno;
  errors.fsync = ::fsync(fd) == 0 ? 0 : errno;
  errors.close = ::close(fd) == 0 ? 0 : errno;
  return errors;
}

QByteArray readThrough(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

Q_DECLARE_METATYPE(FaultyStick::Faults)

class TestFaultyStick : public QObject {
  Q_OBJECT

 private slots:
  void flushFaultsFailTheNamedFileAlone_data();
  void flushFaultsFailTheNamedFileAlone();
  void failuresCanEndAfterTheFirstCalls();
  void alteredReadChangesTheLastByteOnly();
  void failingReadFailsThatFileOnly();
  void hangingFsyncBlocksUntilReleased();
  void hangingLookupBlocksUntilReleased_data();
  void hangingLookupBlocksUntilReleased();
  void slowStickDelaysEveryWriteAndFsync();
  void plainStickPassesThroughUncached();
};

void TestFaultyStick::flushFaultsFailTheNamedFileAlone_data() {
  QTest::addColumn<FaultyStick::Faults>("faults");
  QTest::addColumn<int>("failingStep");
  QTest::addColumn<int>("error");
  for (const auto &[name, error] :
       {std::pair{"EIO", EIO}, std::pair{"EROFS", EROFS}, std::pair{"ENOSPC", ENOSPC}}) {
    FaultyStick::Faults fsyncFails;
    fsyncFails.fsyncFails = QStringLiteral("SID.txt");
    fsyncFails.failWith = QLatin1String(name);
    QTest::addRow("fsync fails with %s", name) << fsyncFails << int(Step::Fsync) << error;
    FaultyStick::Faults writeFails;
    writeFails.writeFails = QStringLiteral("SID.txt");
    writeFails.failWith = QLatin1String(name);
    QTest::addRow("write fails with %s", name) << writeFails << int(Step::Write) << error;
  }
  FaultyStick::Faults closeFails;
  closeFails.closeFails = QStringLiteral("SID.txt");
  QTest::newRow("close fails") << closeFails << int(Step::Close) << EIO;
}

void TestFaultyStick::flushFaultsFailTheNamedFileAlone() {
  QFETCH(FaultyStick::Faults, faults);
  QFETCH(int, failingStep);
  QFETCH(int, error);
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);

  const StepErrors sid = writeAndFlush(stick.filePath(QStringLiteral("SID.txt")), "0042");
  QCOMPARE(sid.write, failingStep == int(Step::Write) ? error : 0);
  QCOMPARE(sid.fsync, failingStep == int(Step::Fsync) ? error : 0);
  QCOMPARE(sid.close, failingStep == int(Step::Close) ? error : 0);
  const StepErrors tsid = writeAndFlush(stick.filePath(QStringLiteral("TSID.txt")), "2210");
  QCOMPARE(tsid.write, 0);
  QCOMPARE(tsid.fsync, 0);
  QCOMPARE(tsid.close, 0);
  // The bytes were handed over all the same unless the write itself failed:
  // a failing flush only lies.
  QCOMPARE(stick.storedBytes(QStringLiteral("SID.txt")),
           QByteArray(failingStep == int(Step::Write) ? "" : "0042"));
  QCOMPARE(stick.storedBytes(QStringLiteral("TSID.txt")), QByteArray("2210"));
}

void TestFaultyStick::failuresCanEndAfterTheFirstCalls() {
  FaultyStick::Faults faults;
  faults.writeFails = QStringLiteral("SID.txt");
  faults.fsyncFails = QStringLiteral("SID.txt");
  faults.failWith = QStringLiteral("ENOSPC");
  faults.failTimes = 1;
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);

  const QString sid = stick.filePath(QStringLiteral("SID.txt"));
  const StepErrors first = writeAndFlush(sid, "0042");
  QCOMPARE(first.write, ENOSPC);
  QCOMPARE(first.fsync, ENOSPC);
  const StepErrors second = writeAndFlush(sid, "1111");
  QCOMPARE(second.write, 0);
  QCOMPARE(second.fsync, 0);
  QCOMPARE(stick.storedBytes(QStringLiteral("SID.txt")), QByteArray("1111"));
}

void TestFaultyStick::failingReadFailsThatFileOnly() {
  FaultyStick::Faults faults;
  faults.readFails = QStringLiteral("SID.txt");
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);

  QCOMPARE(writeAndFlush(stick.filePath(QStringLiteral("SID.txt")), "42").close, 0);
  QCOMPARE(writeAndFlush(stick.filePath(QStringLiteral("TSID.txt")), "7").close, 0);
  // Written and stored, but every read of it fails.
  QCOMPARE(stick.storedBytes(QStringLiteral("SID.txt")), QByteArray("42"));
  QFile sid(stick.filePath(QStringLiteral("SID.txt")));
  QVERIFY(sid.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
  char byte = 0;
  QCOMPARE(sid.read(&byte, 1), qint64(-1));
  QCOMPARE(readThrough(stick.filePath(QStringLiteral("TSID.txt"))), QByteArray("7"));
}

void TestFaultyStick::alteredReadChangesTheLastByteOnly() {
  FaultyStick::Faults faults;
  faults.readAltered = QStringLiteral("TSID.txt");
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);

  const StepErrors tsid = writeAndFlush(stick.filePath(QStringLiteral("TSID.txt")), "2210");
  QCOMPARE(tsid.close, 0);
  QCOMPARE(writeAndFlush(stick.filePath(QStringLiteral("SID.txt")), "2210").close, 0);
  QCOMPARE(readThrough(stick.filePath(QStringLiteral("TSID.txt"))), QByteArray("2211"));
  QCOMPARE(stick.storedBytes(QStringLiteral("TSID.txt")), QByteArray("2210"));
  QCOMPARE(readThrough(stick.filePath(QStringLiteral("SID.txt"))), QByteArray("2210"));
  // A read that stops short of the end gets the bytes as stored.
  QFile head(stick.filePath(QStringLiteral("TSID.txt")));
  QVERIFY(head.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
  QCOMPARE(head.read(3), QByteArray("221"));
}

void TestFaultyStick::hangingLookupBlocksUntilReleased_data() {
  QTest::addColumn<QString>("name");  // "/": the stick's root, as its parent sees it
  QTest::newRow("a file") << QStringLiteral("SID.txt");
  QTest::newRow("the root") << QStringLiteral("/");
}

void TestFaultyStick::hangingLookupBlocksUntilReleased() {
  QFETCH(QString, name);
  FaultyStick::Faults faults;
  faults.lookupHangs = name;
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);
  QVERIFY(name == "/" || stick.store(name, "9"));

  const QByteArray path = QFile::encodeName(name == "/" ? stick.path() : stick.filePath(name));
  auto looked = std::async(std::launch::async, [&] {
    struct stat status {};
    return ::stat(path.constData(), &status);
  });
  QVERIFY(stick.waitUntilHanging(10000));
  QCOMPARE(looked.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  stick.releaseHang();
  QCOMPARE(looked.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  QCOMPARE(looked.get(), 0);
}

void TestFaultyStick::hangingFsyncBlocksUntilReleased() {
  FaultyStick::Faults faults;
  faults.fsyncHangs = QStringLiteral("SID.txt");
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);

  // Another file of the stick is not held up.
  QCOMPARE(writeAndFlush(stick.filePath(QStringLiteral("TSID.txt")), "2210").fsync, 0);
  QVERIFY(!stick.waitUntilHanging(0));

  const QString sid = stick.filePath(QStringLiteral("SID.txt"));
  auto first = std::async(std::launch::async, [&] { return writeAndFlush(sid, "0042"); });
  QVERIFY(stick.waitUntilHanging(10000));
  QCOMPARE(first.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  stick.releaseHang();
  QCOMPARE(first.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  QCOMPARE(first.get().fsync, 0);
  QCOMPARE(stick.storedBytes(QStringLiteral("SID.txt")), QByteArray("0042"));

  // The fault stays: the next fsync of the file blocks again, and the end of
  // the stick lets it go.
  auto second = std::async(std::launch::async, [&] { return writeAndFlush(sid, "0043"); });
  QVERIFY(stick.waitUntilHanging(10000));
  QCOMPARE(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  stick.releaseHang();
  QCOMPARE(second.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

void TestFaultyStick::slowStickDelaysEveryWriteAndFsync() {
  FaultyStick::Faults faults;
  faults.slowMs = 300;
  FaultyStick stick(faults);
  SKIP_UNLESS_FAULTY_STICK(stick);

  // A lower bound only: one write and one fsync cannot take less than their
  // two delays, however busy the machine is.
  QElapsedTimer timer;
  timer.start();
  const StepErrors errors = writeAndFlush(stick.filePath(QStringLiteral("ProgName.txt")), "TV");
  QVERIFY2(timer.elapsed() >= 600, qPrintable(QString::number(timer.elapsed())));
  QCOMPARE(errors.close, 0);
  QCOMPARE(stick.storedBytes(QStringLiteral("ProgName.txt")), QByteArray("TV"));
}

void TestFaultyStick::plainStickPassesThroughUncached() {
  FaultyStick stick;
  SKIP_UNLESS_FAULTY_STICK(stick);

  const StepErrors errors = writeAndFlush(stick.filePath(QStringLiteral("SID.txt")), "0042");
  QCOMPARE(errors.fsync, 0);
  QCOMPARE(errors.close, 0);
  QCOMPARE(readThrough(stick.filePath(QStringLiteral("SID.txt"))), QByteArray("0042"));
  // Changed behind the mount's back: the next read sees it, so no read is
  // ever served from the kernel's cache.
  QVERIFY(stick.store(QStringLiteral("SID.txt"), "0099"));
  QCOMPARE(readThrough(stick.filePath(QStringLiteral("SID.txt"))), QByteArray("0099"));

  // The kinds of names a prepared stick may hold pass through as they are.
  const QByteArray root = QFile::encodeName(stick.path());
  QCOMPARE(::mkdir((root + "/DCIM").constData(), 0755), 0);
  QCOMPARE(::symlink("/etc/passwd", (root + "/link").constData()), 0);
  QCOMPARE(::mkfifo((root + "/fifo").constData(), 0644), 0);
  QCOMPARE(::link((root + "/SID.txt").constData(), (root + "/second").constData()), 0);
  struct stat status {};
  QCOMPARE(::lstat((root + "/DCIM").constData(), &status), 0);
  QVERIFY(S_ISDIR(status.st_mode));
  QCOMPARE(::lstat((root + "/link").constData(), &status), 0);
  QVERIFY(S_ISLNK(status.st_mode));
  QCOMPARE(::lstat((root + "/fifo").constData(), &status), 0);
  QVERIFY(S_ISFIFO(status.st_mode));
  QCOMPARE(::lstat((root + "/SID.txt").constData(), &status), 0);
  QCOMPARE(status.st_nlink, nlink_t(2));
  QCOMPARE(stick.storedBytes(QStringLiteral("second")), QByteArray("0099"));
}

QTEST_GUILESS_MAIN(TestFaultyStick)
#include "tst_faulty_stick.moc"
