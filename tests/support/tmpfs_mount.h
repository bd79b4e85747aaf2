#pragma once

#include <QString>

// A tmpfs mounted at a folder for the lifetime of this object: a small,
// full or write-protected "USB stick" on a real file system. Mounting needs
// Linux and root (CAP_SYS_ADMIN); where it fails, skipReason() says why and
// the test skips.
class TmpfsMount {
 public:
  // `options` as for mount(8), e.g. "size=4k" or "ro".
  TmpfsMount(const QString &folder, const QString &options);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount &) = delete;
  TmpfsMount &operator=(const TmpfsMount &) = delete;

  // The same stick, now write-protected.
  bool remountReadOnly();

  bool isMounted() const { return mounted_; }
  QString skipReason() const { return skipReason_; }
  QString path() const { return folder_; }

 private:
  QString folder_;
  bool mounted_ = false;
  QString skipReason_;
};

// Skips the running test when the mount could not be made.
#define SKIP_UNLESS_MOUNTED(mount)                                                    \
  do {                                                                                \
    if (!(mount).isMounted()) QSKIP(qPrintable((mount).skipReason()));                \
  } while (false)
