// Mounts made by the test itself, with mount(2).
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

constexpr unsigned long TmpfsFlags = MS_NOSUID | MS_NODEV | MS_NOEXEC;

// `flags` and `data` as for mount(2); `what` names the mount in the reason.
// An empty text once mounted, else why not.
QString mountAt(const QString &source, const QString &target, const char *type, unsigned long flags,
                const QString &data, const QString &what) {
  const QByteArray mountData = data.toUtf8();
  if (::mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(), type,
              flags, data.isEmpty() ? nullptr : mountData.constData()) == 0)
    return {};
  return QStringLiteral("cannot mount %1 at %2 (%3); this test needs root")
      .arg(what, target, QString::fromLocal8Bit(std::strerror(errno)));
}

// "ro" is a flag; the other options go to tmpfs as they are.
unsigned long tmpfsOptionFlags(const QString &options) {
  return options.split(QLatin1Char(',')).contains(QLatin1String("ro")) ? TmpfsFlags | MS_RDONLY
                                                                       : TmpfsFlags;
}

QByteArray linkText(const QByteArray &path) {
  char text[128] = {};
  const ssize_t length = ::readlink(path.constData(), text, sizeof text - 1);
  return length > 0 ? QByteArray(text, length) : QByteArray();
}

// The mount flags of the mount at `mountPoint` that a remount of it as a bind
// must give again, or it drops them.
unsigned long perMountFlags(const QString &mountPoint) {
  struct statvfs facts {};
  if (::statvfs(QFile::encodeName(mountPoint).constData(), &facts) != 0) return 0;
  unsigned long flags = 0;
  if (facts.f_flag & ST_NOSUID) flags |= MS_NOSUID;
  if (facts.f_flag & ST_NODEV) flags |= MS_NODEV;
  if (facts.f_flag & ST_NOEXEC) flags |= MS_NOEXEC;
  if (facts.f_flag & ST_NOATIME) flags |= MS_NOATIME;
  if (facts.f_flag & ST_NODIRATIME) flags |= MS_NODIRATIME;
  if (facts.f_flag & ST_RELATIME) flags |= MS_RELATIME;
  if (facts.f_flag & ST_RDONLY) flags |= MS_RDONLY;
  return flags;
}

// mountinfo writes a blank, a tab, a line break and a backslash in a path as
// three octal digits after a backslash.
QByteArray unescapeMountPath(const QByteArray &field) {
  QByteArray path;
  for (qsizetype i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size()) {
      bool ok = false;
      const int code = field.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        path += char(code);
        i += 3;
        continue;
      }
    }
    path += field[i];
  }
  return path;
}

QString tmpfsData(const QString &options) {
  QStringList data = options.split(QLatin1Char(','), Qt::SkipEmptyParts);
  data.removeAll(QStringLiteral("ro"));
  return data.join(QLatin1Char(','));
}

}  // namespace

ScopedMount::~ScopedMount() {
  if (ours_) ::umount2(QFile::encodeName(target_).constData(), MNT_DETACH);
}

bool ScopedMount::remountReadOnly() {
  return ours_ && ::mount(nullptr, QFile::encodeName(target_).constData(), nullptr,
                          MS_REMOUNT | MS_RDONLY | TmpfsFlags, nullptr) == 0;
}

TmpfsMount::TmpfsMount(const QString &folder, const QString &options) : ScopedMount(folder) {
  recordMount(mountAt(QStringLiteral("tmpfs"), folder, "tmpfs", tmpfsOptionFlags(options),
                      tmpfsData(options), QStringLiteral("a tmpfs")));
}

BindMount::BindMount(const QString &source, const QString &target) : ScopedMount(target) {
  recordMount(mountAt(source, target, nullptr, MS_BIND, QString(), source));
}

bool inOwnMountNamespace() {
  const QByteArray ours = linkText("/proc/self/ns/mnt");  // "mnt:[4026531841]"
  const QByteArray parents = linkText("/proc/" + QByteArray::number(::getppid()) + "/ns/mnt");
  return !ours.isEmpty() && !parents.isEmpty() && ours != parents;
}

ReadOnlyWhileAlive::ReadOnlyWhileAlive(const QString &folder) {
  if (!inOwnMountNamespace()) return;
  mountPoint_ = QStorageInfo(folder).rootPath();
  flags_ = perMountFlags(mountPoint_);
  if (mountPoint_.isEmpty() || (flags_ & MS_RDONLY) != 0) return;
  // Only this mount's own flag, in this namespace: the file system stays
  // writable for everyone else.
  readOnly_ = ::mount(nullptr, QFile::encodeName(mountPoint_).constData(), nullptr,
                      MS_REMOUNT | MS_BIND | MS_RDONLY | flags_, nullptr) == 0;
}

ReadOnlyWhileAlive::~ReadOnlyWhileAlive() {
  if (readOnly_)
    ::mount(nullptr, QFile::encodeName(mountPoint_).constData(), nullptr,
            MS_REMOUNT | MS_BIND | flags_, nullptr);
}

QList<MountedFolder> mountedFolders(qint64 pid) {
  QFile table(pid == 0 ? QStringLiteral("/proc/self/mountinfo")
                       : QStringLiteral("/proc/%1/mountinfo").arg(pid));
  if (!table.open(QIODevice::ReadOnly)) return {};
  QList<MountedFolder> mounts;
  for (const QByteArray &line : table.readAll().split('\n')) {
    // ID, parent, device, root, mount point, options, optional fields, "-",
    // type, source, super options.
    const QList<QByteArray> fields = line.split(' ');
    const qsizetype dash = fields.indexOf("-");
    if (dash < 5 || dash + 1 >= fields.size()) continue;
    mounts.append({unescapeMountPath(fields[4]), fields[dash + 1]});
  }
  return mounts;
}

void letGoOfOtherTestsSticks() {
  if (!inOwnMountNamespace()) return;
  const QByteArray below = QFile::encodeName(QDir(QDir::tempPath()).canonicalPath()) + '/';
  // The innermost first: a stick mounted in a folder on another one.
  QList<MountedFolder> mounts = mountedFolders();
  std::reverse(mounts.begin(), mounts.end());
  for (const MountedFolder &mount : std::as_const(mounts))
    if ((mount.type == "fuse" || mount.type == "fuseblk" || mount.type.startsWith("fuse.")) &&
        mount.folder.startsWith(below))
      ::umount2(mount.folder.constData(), MNT_DETACH);
}
