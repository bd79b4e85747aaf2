#pragma once

#include <QString>

// A mount made for the lifetime of this object (lazily unmounted at its end).
// Mounting needs Linux and root (CAP_SYS_ADMIN); where it fails, skipReason()
// says why and the test skips.
class ScopedMount {
 public:
  ~ScopedMount();
  ScopedMount(const ScopedMount &) = delete;
  ScopedMount &operator=(const ScopedMount &) = delete;

  bool isMounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  QString path() const { return target_; }
  // The same mount, now read-only: a stick write-protected after a save.
  bool remountReadOnly();
  // A path below the mount's root.
  QString filePath(const QString &relative) const;

 protected:
  // `flags` and `data` as for mount(2); `what` names the mount in the reason.
  ScopedMount(const QString &source, const QString &target, const char *type, unsigned long flags,
              const QString &data, const QString &what);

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

// The environment variable that names the drive letter standing for a tmpfs
// mounted with these options on Windows: "ro,size=64k" gives
// KESTRAN_TMPFS_DRIVE_RO_SIZE_64K.
QString TmpfsDriveVariable(const QString &options);

// The error number a file on a write-protected stick fails with: Windows
// reports code 19 (150 here), and so does Linux as EROFS; Wine alone reports a
// read-only mount as access denied, 5.
int WriteProtectedErrorNumber();

// Skips the running test when the mount could not be made.
#define SKIP_UNLESS_MOUNTED(mount)                                     \
  do {                                                                 \
    if (!(mount).isMounted()) QSKIP(qPrintable((mount).skipReason())); \
  } while (false)
