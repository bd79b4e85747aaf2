#include "support/fuse_stick.h"

#include "support/mount_tools.h"
#include "support/tmpfs_mount.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A process as a failure names it: "tst_x (pid 12)".
QString processName(const QString &pid) {
  QFile name("/proc/" + pid + "/comm");
  const QString command =
      name.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(name.readAll().trimmed()) : "?";
  return QStringLiteral("%1 (pid %2)").arg(command, pid);
}

// The processes that keep a copy of the mount at `folder` in a mount
// namespace other than this one, one for each namespace: "tst_x (pid 12)".
// A FUSE driver ends only when the last copy of its mount is gone.
QStringList otherNamespacesHolding(const QString &folder) {
  const QByteArray target = QFile::encodeName(folder);
  const QString ours = QFile::symLinkTarget(QStringLiteral("/proc/self/ns/mnt"));
  QStringList seen;  // the namespaces
  QStringList holders;
  const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (const QString &process : processes) {
    bool isNumber = false;
    const qint64 pid = process.toLongLong(&isNumber);
    const QString space = QFile::symLinkTarget("/proc/" + process + "/ns/mnt");
    if (!isNumber || space.isEmpty() || space == ours || seen.contains(space)) continue;
    const QList<MountedFolder> mounts = mountedFolders(pid);
    if (std::none_of(mounts.begin(), mounts.end(),
                     [&](const MountedFolder &mount) { return mount.folder == target; }))
      continue;
    seen << space;
    holders << processName(process);
  }
  return holders;
}

// The processes with a file or folder on the mount at `folder` open, as
// their working folder or their root: "tst_x (pid 12): fd 7 on /m/a.txt".
QStringList processesUsing(const QString &folder) {
  const QString inside = folder + QLatin1Char('/');
  const auto onIt = [&](const QString &path) { return path == folder || path.startsWith(inside); };
  QStringList users;
  const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (const QString &process : processes) {
    bool isNumber = false;
    process.toLongLong(&isNumber);
    if (!isNumber) continue;
    const QString base = "/proc/" + process;
    QStringList uses;
    for (const QString &link : {QStringLiteral("cwd"), QStringLiteral("root")})
      if (const QString target = QFile::symLinkTarget(base + '/' + link); onIt(target))
        uses << QStringLiteral("%1 on %2").arg(link, target);
    const QStringList descriptors = QDir(base + "/fd").entryList(QDir::Files | QDir::System);
    for (const QString &descriptor : descriptors)
      if (const QString target = QFile::symLinkTarget(base + "/fd/" + descriptor); onIt(target))
        uses << QStringLiteral("fd %1 on %2").arg(descriptor, target);
    if (!uses.isEmpty()) users << processName(process) + ": " + uses.join(QStringLiteral(", "));
  }
  return users;
}

}  // namespace

FuseImageStick::FuseImageStick(const Driver &driver) : driver_(driver) {
  const QString what = QStringLiteral("a test stick on %1 through FUSE").arg(driver.fileSystem);
  skipReason_ = whyNoFuseMount(what);
  if (!skipReason_.isEmpty()) return;
  if (driver.needsLoopDevice && !QFileInfo::exists(QStringLiteral("/dev/loop-control"))) {
    skipReason_ = QStringLiteral("%1 needs loop devices (/dev/loop-control is missing)").arg(what);
    return;
  }
  QStringList tools{driver.mkfs.first(), driver.fsck.first(), driver.mount.first()};
  tools += driver.otherTools;
  if (driver.needsLoopDevice) tools << QStringLiteral("losetup");
  QStringList missing;
  for (const QString &tool : std::as_const(tools))
    if (findTool(tool).isEmpty()) missing << tool;
  if (!missing.isEmpty()) {
    skipReason_ = QStringLiteral("%1 needs %2, not installed here (script/bootstrap installs it)")
                      .arg(what, missing.join(QStringLiteral(", ")));
    return;
  }
  if (!folder_.isValid()) {
    skipReason_ = QStringLiteral("%1: no temporary folder (%2)").arg(what, folder_.errorString());
    return;
  }

  // A sparse file: the image costs only the blocks mkfs and the test write.
  image_ = folder_.filePath(QStringLiteral("stick.img"));
  QFile image(image_);
  if (!image.open(QIODevice::WriteOnly) || !image.resize(driver.imageSize)) {
    skipReason_ = QStringLiteral("%1: cannot make %2 (%3)").arg(what, image_, image.errorString());
    return;
  }
  image.close();
  const ToolRun made = runTool(driver.mkfs + QStringList{image_});
  if (made.exitStatus != 0) {
    skipReason_ = QStringLiteral("%1: %2 failed: %3").arg(what, driver.mkfs.first(), made.said());
    return;
  }

  if (!QDir(folder_.path()).mkdir(QStringLiteral("stick"))) {
    skipReason_ = QStringLiteral("%1: cannot make its mount point").arg(what);
    return;
  }
  // As the kernel lists it, without links on the way.
  mountPoint_ = QFileInfo(folder_.filePath(QStringLiteral("stick"))).canonicalFilePath();
  if (!mount()) skipReason_ = QStringLiteral("%1: %2").arg(what, error_);
}

FuseImageStick::~FuseImageStick() {
  stopDriver();
  detachMount();
  detachLoopDevice();
}

QString FuseImageStick::filePath(const QString &relative) const {
  return QDir(mountPoint_).filePath(relative);
}

bool FuseImageStick::mount() {
  error_.clear();
  if (mounted_) return true;
  if (driver_.needsLoopDevice && loopDevice_.isEmpty() && !attachLoopDevice()) return false;

  QStringList arguments = driver_.mount.mid(1);
  arguments.replaceInStrings(QStringLiteral("<source>"),
                             driver_.needsLoopDevice ? loopDevice_ : image_);
  arguments.replaceInStrings(QStringLiteral("<folder>"), mountPoint_);
  daemon_ = std::make_unique<QProcess>();
  daemon_->setProcessChannelMode(QProcess::MergedChannels);
  daemon_->setStandardOutputFile(folder_.filePath(QStringLiteral("driver.log")), QIODevice::Append);
  daemon_->start(findTool(driver_.mount.first()), arguments);
  if (!daemon_->waitForStarted(10000)) {
    error_ =
        QStringLiteral("%1 did not start: %2").arg(driver_.mount.first(), daemon_->errorString());
    daemon_.reset();
    detachLoopDevice();
    return false;
  }
  // The driver stays in the foreground, so nothing tells when it has mounted
  // but the mount table.
  const QDeadlineTimer deadline(10000);
  while (!isMountedAt(mountPoint_)) {
    if (daemon_->state() == QProcess::NotRunning || deadline.hasExpired()) {
      error_ =
          QStringLiteral("%1 did not mount the image: %2").arg(driver_.mount.first(), driverLog());
      stopDriver();
      detachMount();
      detachLoopDevice();
      return false;
    }
    daemon_->waitForFinished(20);
  }
  mounted_ = true;
  return true;
}

bool FuseImageStick::mountAt(const QString &folder) {
  if (mounted_ && !unmount()) return false;
  if (!QDir().mkpath(folder)) {
    error_ = QStringLiteral("cannot make the mount point %1").arg(folder);
    return false;
  }
  mountPoint_ = QFileInfo(folder).canonicalFilePath();
  return mount();
}

bool FuseImageStick::unmount() {
  error_.clear();
  if (daemon_ && daemon_->state() != QProcess::NotRunning) {
    if (::umount2(QFile::encodeName(mountPoint_).constData(), 0) != 0) {
      const int failure = errno;
      const QStringList users = failure == EBUSY ? processesUsing(mountPoint_) : QStringList();
      error_ = QStringLiteral("cannot unmount %1: %2%3")
                   .arg(mountPoint_, QString::fromLocal8Bit(std::strerror(failure)),
                        users.isEmpty() ? QString()
                                        : " (in use by " + users.join(QStringLiteral("; ")) + ")");
      return false;
    }
    // A plain FUSE mount is gone from the table before its driver has
    // written out what it still holds; only the driver's end says it is done.
    // It ends within milliseconds, unless a mount namespace made while the
    // stick was mounted still holds a copy of the mount (a test that runs in
    // one of its own lets go of such copies as it starts: see
    // letGoOfOtherTestsSticks()).
    if (!daemon_->waitForFinished(10000)) {
      const QStringList holders = otherNamespacesHolding(mountPoint_);
      error_ =
          QStringLiteral("%1 did not end after the unmount%2: %3")
              .arg(driver_.mount.first(),
                   holders.isEmpty() ? QString()
                                     : QStringLiteral(" (a copy of the mount is kept in the mount "
                                                      "namespace of %1)")
                                           .arg(holders.join(QStringLiteral(", "))),
                   driverLog());
      stopDriver();
    } else if (daemon_->exitStatus() != QProcess::NormalExit || daemon_->exitCode() != 0) {
      error_ = QStringLiteral("%1 ended with status %2 after the unmount: %3")
                   .arg(driver_.mount.first())
                   .arg(daemon_->exitCode())
                   .arg(driverLog());
    }
  }
  daemon_.reset();
  mounted_ = false;
  // A pulled stick's mount is still there, failing every call.
  detachMount();
  detachLoopDevice();
  return error_.isEmpty();
}

void FuseImageStick::pullOut() {
  if (daemon_) {
    daemon_->kill();
    daemon_->waitForFinished(10000);
  }
  mounted_ = false;
}

FsckResult FuseImageStick::check() const {
  if (mounted_ || !loopDevice_.isEmpty()) return {-1, QStringLiteral("the stick is still mounted")};
  const ToolRun run = runTool(driver_.fsck + QStringList{image_});
  return {run.exitStatus, run.said()};
}

bool FuseImageStick::attachLoopDevice() {
  const ToolRun run = runTool(
      {QStringLiteral("losetup"), QStringLiteral("--find"), QStringLiteral("--show"), image_});
  if (run.exitStatus != 0) {
    error_ = QStringLiteral("no loop device for the image: %1").arg(run.said());
    return false;
  }
  loopDevice_ = QString::fromLocal8Bit(run.out).trimmed();
  return true;
}

void FuseImageStick::detachLoopDevice() {
  if (loopDevice_.isEmpty()) return;
  runTool({QStringLiteral("losetup"), QStringLiteral("--detach"), loopDevice_});
  loopDevice_.clear();
}

void FuseImageStick::detachMount() {
  // Lazily: a dead FUSE mount refuses a plain unmount as busy no more than it
  // answers anything else, and a test that failed may still hold a file open.
  for (int i = 0; i < 3 && isMountedAt(mountPoint_); ++i)
    ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
}

void FuseImageStick::stopDriver() {
  if (!daemon_) return;
  if (daemon_->state() != QProcess::NotRunning) {
    daemon_->kill();
    daemon_->waitForFinished(10000);
  }
  daemon_.reset();
  mounted_ = false;
}

QString FuseImageStick::driverLog() const {
  QFile log(folder_.filePath(QStringLiteral("driver.log")));
  if (!log.open(QIODevice::ReadOnly)) return QStringLiteral("(no output)");
  // Its last lines: the debug output of a whole session is long.
  const QByteArray text = log.readAll().right(1500).trimmed();
  return text.isEmpty() ? QStringLiteral("(no output)") : QString::fromLocal8Bit(text);
}

// mtools as it reads this stick's image. fusefat leaves FAT16's second FAT
// entry without the bits mtools insists on (fsck.fat finds nothing wrong
// with it), so there mtools is told not to look.
QProcessEnvironment FatImageStick::mtoolsEnvironment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (fatBits_ == 16) environment.insert(QStringLiteral("MTOOLS_SKIP_CHECK"), QStringLiteral("1"));
  return environment;
}

namespace {

// mkfs.vfat's arguments for a FAT stick of `fatBits`, with the label and
// serial number given.
QStringList fatMkfs(int fatBits, const QString &label, const QString &serial) {
  QStringList mkfs{QStringLiteral("mkfs.vfat"), QStringLiteral("-F"), QString::number(fatBits)};
  if (!label.isEmpty()) mkfs << QStringLiteral("-n") << label;
  if (!serial.isEmpty()) mkfs << QStringLiteral("-i") << serial;
  return mkfs;
}

}  // namespace

FatImageStick::FatImageStick(int fatBits, ImageSource source, const QString &label,
                             const QString &serial)
    : FuseImageStick(
          Driver{QStringLiteral("FAT%1").arg(fatBits),
                 // The smallest image mkfs.vfat makes FAT32 of with its usual
                 // cluster size and enough clusters that mtools takes it for FAT32;
                 // as FAT16 it has clusters enough too.
                 qint64{34} * 1024 * 1024,
                 fatMkfs(fatBits, label, serial),
                 {QStringLiteral("fsck.fat"), QStringLiteral("-n")},
                 source == ImageSource::LoopDevice,
                 // rw+: fusefat mounts read-only unless told that writing is wanted;
                 // fsname: the mount's source is the device, where there is one.
                 {QStringLiteral("fusefat"), QStringLiteral("-f"), QStringLiteral("-o"),
                  source == ImageSource::LoopDevice ? QStringLiteral("rw+,fsname=<source>")
                                                    : QStringLiteral("rw+"),
                  QStringLiteral("<source>"), QStringLiteral("<folder>")},
                 {QStringLiteral("mtype"), QStringLiteral("mdir")}}),
      fatBits_(fatBits) {}

QByteArray FatImageStick::readWithMtools(const QString &name) const {
  if (isMounted()) return {};
  const ToolRun run =
      runTool({QStringLiteral("mtype"), QStringLiteral("-i"), imagePath(), "::" + name},
              mtoolsEnvironment());
  return run.exitStatus == 0 ? run.out : QByteArray();
}

QStringList FatImageStick::namesWithMtools() const {
  if (isMounted()) return {};
  // -b: bare, one long name a line, as "::/NAME" or "::/FOLDER/".
  const ToolRun run = runTool({QStringLiteral("mdir"), QStringLiteral("-b"), QStringLiteral("-i"),
                               imagePath(), QStringLiteral("::")},
                              mtoolsEnvironment());
  if (run.exitStatus != 0) return {QStringLiteral("<mdir failed: %1>").arg(run.said())};
  QStringList names = QString::fromLocal8Bit(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  names.replaceInStrings(QStringLiteral("::/"), QString());
  names.sort();
  return names;
}

ExfatImageStick::ExfatImageStick()
    : FuseImageStick(Driver{QStringLiteral("exFAT"),
                            qint64{8} * 1024 * 1024,
                            {QStringLiteral("mkfs.exfat")},
                            {QStringLiteral("fsck.exfat"), QStringLiteral("-n")},
                            // exfat-fuse mounts a block device, not a file.
                            true,
                            // -d is the driver's only way to stay in the foreground; it also
                            // logs every call, which the log file takes.
                            {QStringLiteral("mount.exfat-fuse"), QStringLiteral("-d"),
                             QStringLiteral("<source>"), QStringLiteral("<folder>")},
                            {}}) {}

NtfsImageStick::NtfsImageStick()
    : FuseImageStick(
          Driver{QStringLiteral("NTFS"),
                 qint64{16} * 1024 * 1024,
                 // -F: onto a file, not a partition; -Q: no zeroing.
                 {QStringLiteral("mkntfs"), QStringLiteral("-F"), QStringLiteral("-Q")},
                 {QStringLiteral("ntfsfix"), QStringLiteral("--no-action")},
                 // On the device, as a stick is: ntfs-3g then mounts it as fuseblk.
                 true,
                 {QStringLiteral("ntfs-3g"), QStringLiteral("-o"), QStringLiteral("no_detach"),
                  QStringLiteral("<source>"), QStringLiteral("<folder>")},
                 {}}) {}

std::unique_ptr<FuseImageStick> makeImageStick(const QString &fileSystem, ImageSource source) {
  if (fileSystem == QLatin1String("FAT32")) return std::make_unique<FatImageStick>(32, source);
  if (fileSystem == QLatin1String("FAT16")) return std::make_unique<FatImageStick>(16, source);
  if (fileSystem == QLatin1String("exFAT")) return std::make_unique<ExfatImageStick>();
  if (fileSystem == QLatin1String("NTFS")) return std::make_unique<NtfsImageStick>();
  return nullptr;
}
