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

 protected:
  // `flags` and `data` as for mount(2); `what` names the mount in the reason.
  ScopedMount(const QString &source, const QString &target, const char *type,
              unsigned long flags, const QString &data, const QString &what);

 private:
  QString target_;
  bool mounted_ = false;
  QString skipReason_;
};

// A tmpfs mounted at a folder: a small, full or write-protected "USB stick"
// on a real file system.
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

// Skips the running test when the mount could not be made.
#define SKIP_UNLESS_MOUNTED(mount)                                                    \
  do {                                                                                \
    if (!(mount).isMounted()) QSKIP(qPrintable((mount).skipReason()));                \
  } while (false)
