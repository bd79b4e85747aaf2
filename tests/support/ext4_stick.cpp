#include "support/ext4_stick.h"

#include "support/mount_tools.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

Ext4Stick::Ext4Stick(int reservedPercent) {
  if (::geteuid() != 0) {
    skipReason_ =
        QStringLiteral("an ext4 stick needs root to mount (running as user %1)").arg(::geteuid());
    return;
  }
  if (findTool(QStringLiteral("mkfs.ext4")).isEmpty()) {
    skipReason_ = QStringLiteral("mkfs.ext4 (e2fsprogs) is not installed");
    return;
  }
  // Reachable by every user, as /media's folders are.
  ::chmod(QFile::encodeName(folder_.path()).constData(), 0755);
  const QString image = folder_.filePath(QStringLiteral("ext4.img"));
  QFile file(image);
  if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64{8} * 1024 * 1024)) {
    skipReason_ = QStringLiteral("cannot make the image %1").arg(image);
    return;
  }
  file.close();
  const ToolRun made =
      runTool({QStringLiteral("mkfs.ext4"), QStringLiteral("-q"), QStringLiteral("-F"),
               QStringLiteral("-m"), QString::number(reservedPercent), image});
  if (made.exitStatus != 0) {
    skipReason_ = QStringLiteral("mkfs.ext4 failed: %1").arg(made.said());
    return;
  }
  const ToolRun attached = runTool(
      {QStringLiteral("losetup"), QStringLiteral("--find"), QStringLiteral("--show"), image});
  if (attached.exitStatus != 0) {
    skipReason_ = QStringLiteral("no loop device for the ext4 image: %1").arg(attached.said());
    return;
  }
  loopDevice_ = QString::fromLocal8Bit(attached.out).trimmed();
  mountPoint_ = folder_.filePath(QStringLiteral("stick"));
  if (!QDir().mkdir(mountPoint_) ||
      ::mount(QFile::encodeName(loopDevice_).constData(),
              QFile::encodeName(mountPoint_).constData(), "ext4", 0, nullptr) != 0) {
    skipReason_ = QStringLiteral("cannot mount %1 as ext4 at %2").arg(loopDevice_, mountPoint_);
    return;
  }
  mounted_ = true;
  // Any user may save to it.
  ::chmod(QFile::encodeName(mountPoint_).constData(), 0777);
}

Ext4Stick::~Ext4Stick() {
  if (mounted_) ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
  if (!loopDevice_.isEmpty())
    runTool({QStringLiteral("losetup"), QStringLiteral("--detach"), loopDevice_});
}
