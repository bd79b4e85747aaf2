// No mounts of the test's own: the test runner, script/windows, mounts the
// tmpfs sticks on the Linux side before the tests start and maps a drive
// letter to each; a stick here is one of those drives.
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ScopedMount::~ScopedMount() = default;

bool ScopedMount::remountReadOnly() { return false; }

TmpfsMount::TmpfsMount(const QString &folder, const QString &options) : ScopedMount(folder) {
  const QString variable = tmpfsDriveVariable(options);
  const QString drive = qEnvironmentVariable(qPrintable(variable));
  if (drive.isEmpty()) {
    setSkipReason(QStringLiteral("no drive stands for a tmpfs mounted with \"%1\" (%2 is unset; "
                                 "script/windows maps one under Wine where it may mount)")
                      .arg(options, variable));
    return;
  }
  const QString root = QDir::fromNativeSeparators(drive.left(2)) + QLatin1Char('/');
  QDir stick(root);
  if (!stick.exists()) {
    setSkipReason(QStringLiteral("drive %1 (from %2) does not exist").arg(drive, variable));
    return;
  }
  // A fresh stick: what an earlier test wrote is gone. (A write-protected
  // one cannot hold anything.)
  for (const QFileInfo &entry :
       stick.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
    if (entry.isDir() && !entry.isSymLink())
      QDir(entry.filePath()).removeRecursively();
    else
      QFile::remove(entry.filePath());
  }
  adopt(root);
}

BindMount::BindMount(const QString &source, const QString &target) : ScopedMount(target) {
  setSkipReason(QStringLiteral("%1 is not mounted over %2: bind mounts are Linux's alone")
                    .arg(source, target));
}

ReadOnlyWhileAlive::ReadOnlyWhileAlive(const QString &folder) { Q_UNUSED(folder); }

ReadOnlyWhileAlive::~ReadOnlyWhileAlive() = default;

bool inOwnMountNamespace() { return false; }

void letGoOfOtherTestsSticks() {}

QList<MountedFolder> mountedFolders(qint64 pid) {
  Q_UNUSED(pid);
  return {};
}
