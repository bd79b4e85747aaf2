#include "support/tmpfs_mount.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

TmpfsMount::TmpfsMount(const QString &folder, const QString &options) : folder_(folder) {
#ifdef Q_OS_LINUX
  QStringList data;
  unsigned long flags = MS_NOSUID | MS_NODEV | MS_NOEXEC;
  for (const QString &option : options.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (option == QLatin1String("ro"))
      flags |= MS_RDONLY;
    else
      data << option;
  }
  const QByteArray target = QFile::encodeName(folder);
  const QByteArray mountData = data.join(QLatin1Char(',')).toUtf8();
  if (::mount("tmpfs", target.constData(), "tmpfs", flags, mountData.constData()) == 0) {
    mounted_ = true;
  } else {
    skipReason_ = QStringLiteral("cannot mount a tmpfs at %1 (%2); this test needs root")
                      .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
  }
#else
  Q_UNUSED(options);
  skipReason_ = QStringLiteral("tmpfs mounts are only made on Linux");
#endif
}

TmpfsMount::~TmpfsMount() {
#ifdef Q_OS_LINUX
  if (mounted_) ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
#endif
}

bool TmpfsMount::remountReadOnly() {
#ifdef Q_OS_LINUX
  return mounted_ && ::mount(nullptr, QFile::encodeName(folder_).constData(), nullptr,
                             MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC,
                             nullptr) == 0;
#else
  return false;
#endif
}
