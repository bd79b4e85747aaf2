#pragma once

#include <QString>

// A tmpfs mounted for the lifetime of this object: a small, full or
// write-protected "USB stick" on a real file system. On Linux it is mounted at
// `folder`, which needs root (CAP_SYS_ADMIN). On Windows (under Wine) the test
// runner, script/windows, mounts one tmpfs per set of options beforehand and
// maps a drive letter to it; the stick is then that drive's root, emptied
// first. Where neither is possible, skipReason() says why and the test skips.
class TmpfsMount {
 public:
  // `options` as for mount(8), e.g. "size=4k" or "ro,size=64k".
  TmpfsMount(const QString &folder, const QString &options);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount &) = delete;
  TmpfsMount &operator=(const TmpfsMount &) = delete;

  bool isMounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  // The stick's root folder ("X:/" for a drive).
  QString path() const { return folder_; }
  // A path below the stick's root.
  QString filePath(const QString &relative) const;

 private:
  QString folder_;
  bool mounted_ = false;
  QString skipReason_;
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
#define SKIP_UNLESS_MOUNTED(mount)                                                    \
  do {                                                                                \
    if (!(mount).isMounted()) QSKIP(qPrintable((mount).skipReason()));                \
  } while (false)
