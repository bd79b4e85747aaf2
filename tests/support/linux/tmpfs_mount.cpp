// Mounts made by the test itself, with mount(2).
#include "support/tmpfs_mount.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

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
