// macOS and the BSDs: the tests mount with Linux's mount(2) alone, so every
// test that needs a mount skips here.
#include "support/tmpfs_mount.h"

ScopedMount::~ScopedMount() = default;

bool ScopedMount::remountReadOnly() { return false; }

TmpfsMount::TmpfsMount(const QString &folder, const QString &options) : ScopedMount(folder) {
  Q_UNUSED(options);
  setSkipReason(QStringLiteral("a tmpfs is only mounted on Linux"));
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
