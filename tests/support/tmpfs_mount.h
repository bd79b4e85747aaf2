#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A mount made for the lifetime of this object (lazily unmounted at its end).
// Mounting needs Linux and root (CAP_SYS_ADMIN); where it fails, skipReason()
// says why and the test skips. Each system's side is
// support/<system>/tmpfs_mount.cpp.
class ScopedMount {
 public:
  ~ScopedMount();
  ScopedMount(const ScopedMount &) = delete;
  ScopedMount &operator=(const ScopedMount &) = delete;

  bool isMounted() const { return mounted_; }
  // Whether this object made the mount, and so may remount it, rather than
  // taking one the test runner made.
  bool ownsMount() const { return ours_; }
  QString skipReason() const { return skipReason_; }
  QString path() const { return target_; }
  // The same mount, now read-only: a stick write-protected after a save.
  // Only a mount of its own (ownsMount()) can be.
  bool remountReadOnly();
  // A path below the mount's root.
  QString filePath(const QString &relative) const;

 protected:
  // Nothing mounted at `target` yet.
  explicit ScopedMount(const QString &target);

  // The mount made at the target by this object (an empty `failure`), which
  // goes when this object ends, or why it could not be made.
  void recordMount(const QString &failure);
  // Takes a mount that someone else made (on Windows, a drive the test
  // runner mapped); it stays when this object ends.
  void adopt(const QString &root);
  void setSkipReason(const QString &reason) { skipReason_ = reason; }

 private:
  QString target_;
  bool mounted_ = false;
  bool ours_ = false;
  QString skipReason_;
};

// A tmpfs mounted at a folder: a small, full or write-protected "USB stick"
// on a real file system. On Windows (under Wine) the test runner,
// script/windows, mounts one tmpfs per set of options beforehand and maps a
// drive letter to it; the stick is then that drive's root ("X:/"), emptied
// first, and `folder` is not used.
class TmpfsMount : public ScopedMount {
 public:
  // `options` as for mount(8), e.g. "size=4k" or "ro".
  TmpfsMount(const QString &folder, const QString &options);
};

// `source` (a file or folder) bind-mounted over `target`: something mounted
// over a name on a stick.
class BindMount : public ScopedMount {
 public:
  BindMount(const QString &source, const QString &target);
};

// The mount that holds `folder` made read-only while this object lives, where
// the test runs in a mount namespace of its own (CTest gives one to the test
// programs that ask for it): a refusal to write there that broke then writes
// nothing on the machine's own disk. Elsewhere it changes nothing, and
// isReadOnly() is false. Linux only.
class ReadOnlyWhileAlive {
 public:
  explicit ReadOnlyWhileAlive(const QString &folder);
  ~ReadOnlyWhileAlive();
  ReadOnlyWhileAlive(const ReadOnlyWhileAlive &) = delete;
  ReadOnlyWhileAlive &operator=(const ReadOnlyWhileAlive &) = delete;
  bool isReadOnly() const { return readOnly_; }

 private:
  QString mountPoint_;
  unsigned long flags_ = 0;  // the mount's own, restored at the end
  bool readOnly_ = false;
};

// Whether this process got a mount namespace of its own when it started, as
// unshare gives one: other than its parent's. Mounts made in it leave the
// machine's as they are.
bool inOwnMountNamespace();

// In a mount namespace of its own, detaches there the FUSE mounts below the
// temporary folder that it began with: the sticks of tests running beside
// this one. A FUSE driver ends only when the last copy of its mount is gone,
// so a copy kept here would hold up another test's unmount until this
// program ends. The machine's other FUSE mounts (a home or a clone on one)
// stay, and outside a namespace of its own it does nothing. Linux only.
void letGoOfOtherTestsSticks();

// A mount as the kernel lists it (/proc/self/mountinfo): the folder, as the
// bytes of its path, and the file system's type ("tmpfs", "fuseblk",
// "fuse.fusefat"). The mounts this process sees, or those of the process
// `pid`. None but on Linux.
struct MountedFolder {
  QByteArray folder;
  QByteArray type;
};
QList<MountedFolder> mountedFolders(qint64 pid = 0);

// The environment variable that names the drive letter standing for a tmpfs
// mounted with these options on Windows: "ro,size=64k" gives
// KESTRAN_TMPFS_DRIVE_RO_SIZE_64K.
QString tmpfsDriveVariable(const QString &options);

// Skips the running test when the mount could not be made.
#define SKIP_UNLESS_MOUNTED(mount)                                     \
  do {                                                                 \
    if (!(mount).isMounted()) QSKIP(qPrintable((mount).skipReason())); \
  } while (false)
