#include "support/faulty_stick.h"

#include <QEventLoop>
#include <QTimer>

#include "support/mount_tools.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/mount.h>

namespace {

const QString What = QStringLiteral("a faulty test stick through FUSE");

// Where the tests' build put the driver; empty where it could not be built.
QString driverProgram() {
#ifdef KESTRAN_FAULTY_STICK_DRIVER
  return QStringLiteral(KESTRAN_FAULTY_STICK_DRIVER);
#else
  return {};
#endif
}

}  // namespace

FaultyStick::FaultyStick(const Faults &faults) {
  skipReason_ = whyNoFuseMount(What);
  if (!skipReason_.isEmpty()) return;
  if (driverProgram().isEmpty() || !QFileInfo(driverProgram()).isExecutable()) {
    skipReason_ = QStringLiteral(
                      "%1 needs its driver, which is built only where libfuse's development "
                      "files are installed (libfuse-dev; script/bootstrap installs it)")
                      .arg(What);
    return;
  }
  if (!folder_.isValid() || !QDir(folder_.path()).mkdir(QStringLiteral("backing")) ||
      !QDir(folder_.path()).mkdir(QStringLiteral("stick"))) {
    skipReason_ = QStringLiteral("%1: no temporary folders (%2)").arg(What, folder_.errorString());
    return;
  }
  backing_ = folder_.filePath(QStringLiteral("backing"));
  // As the kernel lists it, without links on the way.
  mountPoint_ = QFileInfo(folder_.filePath(QStringLiteral("stick"))).canonicalFilePath();

  QStringList arguments{backing_, mountPoint_};
  const auto addFault = [&](const char *option, const QString &name) {
    if (!name.isEmpty()) arguments << QLatin1String(option) << name;
  };
  addFault("--fsync-fails", faults.fsyncFails);
  addFault("--write-fails", faults.writeFails);
  if (!faults.writeFails.isEmpty() || !faults.fsyncFails.isEmpty())
    arguments << QStringLiteral("--fail-with") << faults.failWith;
  if (faults.failTimes > 0)
    arguments << QStringLiteral("--fail-times") << QString::number(faults.failTimes);
  addFault("--close-fails", faults.closeFails);
  addFault("--read-altered", faults.readAltered);
  addFault("--read-fails", faults.readFails);
  addFault("--fsync-hangs", faults.fsyncHangs);
  addFault("--lookup-hangs", faults.lookupHangs);
  if (faults.slowMs > 0) arguments << QStringLiteral("--slow-ms") << QString::number(faults.slowMs);
  if (faults.onBlankDevice) {
    const QString image = folder_.filePath(QStringLiteral("blank.img"));
    QFile blank(image);
    if (!blank.open(QIODevice::WriteOnly) || !blank.resize(qint64{1024} * 1024)) {
      skipReason_ = QStringLiteral("%1: no room for a blank image").arg(What);
      return;
    }
    blank.close();
    QString error;
    loopDevice_ = attachLoopDevice(image, &error);
    if (loopDevice_.isEmpty()) {
      skipReason_ = QStringLiteral("%1: %2").arg(What, error);
      return;
    }
    arguments << QStringLiteral("--device") << loopDevice_;
  }

  driver_ = std::make_unique<QProcess>();
  driver_->setStandardErrorFile(folder_.filePath(QStringLiteral("driver.log")));
  driver_->start(driverProgram(), arguments);
  if (!driver_->waitForStarted(10000)) {
    skipReason_ =
        QStringLiteral("%1: the driver did not start: %2").arg(What, driver_->errorString());
    driver_.reset();
    return;
  }
  // The driver stays in the foreground, so nothing tells when it has mounted
  // but the mount table.
  const QDeadlineTimer deadline(10000);
  while (!isMountedAt(mountPoint_)) {
    if (driver_->state() == QProcess::NotRunning || deadline.hasExpired()) {
      skipReason_ = QStringLiteral("%1: the driver did not mount: %2").arg(What, driverLog());
      return;
    }
    driver_->waitForFinished(20);
  }
  mounted_ = true;
}

FaultyStick::~FaultyStick() {
  if (driver_ && driver_->state() != QProcess::NotRunning) {
    // Hung calls first, so that nothing stays blocked on the mount.
    ::kill(static_cast<pid_t>(driver_->processId()), SIGUSR1);
  }
  // Lazily: a call still in flight, or a file a failed test left open, must
  // not keep the mount.
  for (int i = 0; i < 3 && !mountPoint_.isEmpty() && isMountedAt(mountPoint_); ++i)
    ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
  if (driver_ && driver_->state() != QProcess::NotRunning) {
    driver_->terminate();
    if (!driver_->waitForFinished(3000)) {
      driver_->kill();
      driver_->waitForFinished(3000);
    }
  }
  if (!loopDevice_.isEmpty())
    runTool({QStringLiteral("losetup"), QStringLiteral("--detach"), loopDevice_});
}

QString FaultyStick::filePath(const QString &name) const {
  return QDir(mountPoint_).filePath(name);
}

QByteArray FaultyStick::storedBytes(const QString &name) const {
  QFile file(QDir(backing_).filePath(name));
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll();
}

bool FaultyStick::store(const QString &name, const QByteArray &bytes) const {
  QFile file(QDir(backing_).filePath(name));
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool FaultyStick::waitUntilHanging(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    readDriverOutput();
    if (hangsSeen_ > 0) return true;
    if (!driver_ || driver_->state() == QProcess::NotRunning || deadline.hasExpired()) return false;
    // The caller's events go on meanwhile: a window that saves hears from its
    // save's thread through them, and only then goes on to write.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

void FaultyStick::releaseHang() {
  readDriverOutput();
  hangsSeen_ = 0;
  if (driver_ && driver_->state() != QProcess::NotRunning)
    ::kill(static_cast<pid_t>(driver_->processId()), SIGUSR1);
}

void FaultyStick::readDriverOutput() {
  if (!driver_) return;
  output_ += driver_->readAllStandardOutput();
  for (qsizetype end = output_.indexOf('\n'); end >= 0; end = output_.indexOf('\n')) {
    if (output_.startsWith("hanging ")) ++hangsSeen_;
    output_.remove(0, end + 1);
  }
}

QString FaultyStick::driverLog() const {
  QFile log(folder_.filePath(QStringLiteral("driver.log")));
  const QByteArray text = log.open(QIODevice::ReadOnly) ? log.readAll().right(1500).trimmed() : "";
  return text.isEmpty() ? QStringLiteral("(no output)") : QString::fromLocal8Bit(text);
}
