// The held root on POSIX systems: an open directory, files created relative to it.
#include "platform/held_root.h"

#include "platform/error_number.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace kestran {
namespace {

// Linux can hold a folder without the right to read it; elsewhere reading is
// the least a directory can be opened for.
#ifdef O_PATH
constexpr int FolderAccess = O_PATH;
#else
constexpr int FolderAccess = O_RDONLY;
#endif

int openRetrying(int directory, const char *name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::openat(directory, name, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Whether the folder open at `folder` is the root of a mounted file system.
bool isMountPoint(int folder) {
#ifdef STATX_ATTR_MOUNT_ROOT
  // The kernel knows it exactly, bind mounts of a folder included.
  struct statx status {};
  if (::statx(folder, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &status) == 0 &&
      (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
    return (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#endif
  // Otherwise: the parent lies on another device, or is the folder itself (/).
  struct stat self {};
  struct stat parent {};
  if (::fstat(folder, &self) != 0 || ::fstatat(folder, "..", &parent, 0) != 0) return false;
  return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

// A name that may be written: a regular file with no other name (a hard link
// would carry the new bytes to a second file of the stick).
bool isSoleRegularFile(const struct stat &status) {
  return S_ISREG(status.st_mode) && status.st_nlink <= 1;
}

// Makes the next read of `fd` come from the device, not from the pages the
// system kept from the write. The pages are clean after fsync, so they can
// be dropped.
void dropCachedPages(int fd) {
#if defined(POSIX_FADV_DONTNEED)
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
#elif defined(F_NOCACHE)
  ::fcntl(fd, F_NOCACHE, 1);
#endif
}

// 0 when all of `content` was written; else the errno of the failed write
// (EIO for a write that took nothing without saying why).
int writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return EIO;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

// The root held open as a folder, and the device of its file system.
struct HeldRoot::Hold {
  int directory;
  dev_t device;
};

void HeldRoot::LetGo::operator()(Hold *hold) const {
  ::close(hold->directory);
  delete hold;
}

HeldRoot HeldRoot::open(const std::filesystem::path &folder) {
  HeldRoot root;
  root.path_ = folder;
  const int fd = openRetrying(AT_FDCWD, folder.c_str(), FolderAccess | O_DIRECTORY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0) {
    root.openError_ = inOutErrorFromErrno(errno);
    if (fd >= 0) ::close(fd);
    return root;
  }
  root.hold_.reset(new Hold{fd, status.st_dev});
  return root;
}

HeldRoot HeldRoot::openDriveRootOf(const std::filesystem::path &chosen) {
  struct stat status {};
  if (::stat(chosen.c_str(), &status) != 0) {
    HeldRoot missing;
    missing.path_ = chosen;
    missing.openError_ = inOutErrorFromErrno(errno);
    return missing;
  }
  for (std::filesystem::path folder = chosen;; folder = folder.parent_path()) {
    const bool top = folder == folder.root_path() || !folder.has_relative_path();
    if (top) return open(folder);
    // O_NOFOLLOW: a link is never the root, whatever it leads to; the walk
    // goes on with the folder that holds the link.
    const int fd =
        openRetrying(AT_FDCWD, folder.c_str(), FolderAccess | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    if (isMountPoint(fd) && ::fstat(fd, &held) == 0) {
      HeldRoot root;
      root.path_ = folder;
      root.hold_.reset(new Hold{fd, held.st_dev});
      return root;
    }
    ::close(fd);
  }
}

bool HeldRoot::holdsFileSystemOf(const std::filesystem::path &other) const {
  struct stat status {};
  return hold_ && ::stat(other.c_str(), &status) == 0 && status.st_dev == hold_->device;
}

FileWriteResult HeldRoot::writeFile(std::string_view fileName, std::string_view content) const {
  if (!hold_) return {openError_};
  const std::string name(fileName);

  // The name is looked at before it is opened: opening a device node or a
  // FIFO that someone left at the name can have effects of its own.
  struct stat before {};
  const bool existed = ::fstatat(hold_->directory, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) == 0;
  if (!existed && errno != ENOENT) return {inOutErrorFromErrno(errno), systemReasonOfErrno(errno)};
  if (existed && (!isSoleRegularFile(before) || before.st_dev != hold_->device))
    return {io_error::AccessDenied};

  // No O_TRUNC here: the file is truncated only once it is known to be the
  // regular file looked at above. O_NONBLOCK and O_NOCTTY keep anything put
  // at the name since then from hanging the window or becoming its terminal;
  // they have no effect on a regular file.
  const int fd =
      openRetrying(hold_->directory, name.c_str(),
                   O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    // Something other than a regular file took the name meanwhile (a FIFO
    // without a reader fails with ENXIO, say): refuse it like a link.
    struct stat existing {};
    if (::fstatat(hold_->directory, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(existing.st_mode))
      return {io_error::AccessDenied};
    return {inOutErrorFromErrno(error), systemReasonOfErrno(error)};
  }

  // A file mounted over the name is another file system's file, and a file
  // that is not the one looked at was swapped in since.
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !isSoleRegularFile(status) || status.st_dev != hold_->device ||
      (existed && status.st_ino != before.st_ino)) {
    ::close(fd);
    return {io_error::AccessDenied};
  }
  // A file made just now is changed already: it stands where none did.
  const bool created = !existed;
  if (::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    return {inOutErrorFromErrno(error), systemReasonOfErrno(error), created};
  }

  // The stick is usually pulled out right after saving: the bytes must be on
  // the device, not in the page cache, before the save counts as done. The
  // first call that fails says why; the number stays "Disk Full".
  int error = writeAll(fd, content);
  if (::fsync(fd) != 0 && error == 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return {};
  return {io_error::DiskFull, systemReasonOfErrno(error), true};
}

FileReadResult HeldRoot::readBack(std::string_view fileName, std::size_t limit) const {
  if (!hold_) return {openError_, {}};
  const std::string name(fileName);
  const int fd = openRetrying(hold_->directory, name.c_str(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return {inOutErrorFromErrno(errno), {}};
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_dev != hold_->device) {
    ::close(fd);
    return {io_error::AccessDenied, {}};
  }
  dropCachedPages(fd);

  FileReadResult result;
  result.bytes.resize(limit);
  std::size_t filled = 0;
  while (filled < limit) {
    const ssize_t got = ::read(fd, result.bytes.data() + filled, limit - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.errorNumber = inOutErrorFromErrno(errno);
      break;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  result.bytes.resize(filled);
  ::close(fd);
  return result;
}

std::optional<FileSystemRoom> HeldRoot::room() const {
  struct statvfs fileSystem {};
  if (!hold_ || ::fstatvfs(hold_->directory, &fileSystem) != 0) return std::nullopt;
  const std::uint64_t unit = fileSystem.f_frsize != 0 ? fileSystem.f_frsize : fileSystem.f_bsize;
  return FileSystemRoom{static_cast<std::uint64_t>(fileSystem.f_blocks) * unit,
                        static_cast<std::uint64_t>(fileSystem.f_bavail) * unit, unit};
}

std::optional<std::uint64_t> HeldRoot::sizeOfFileAt(std::string_view fileName) const {
  const std::string name(fileName);
  struct stat existing {};
  if (!hold_ || ::fstatat(hold_->directory, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(existing.st_mode) || existing.st_dev != hold_->device)
    return std::nullopt;
  return static_cast<std::uint64_t>(existing.st_size);
}

NameLook HeldRoot::lookAt(std::string_view fileName) const {
  if (!hold_) return {NameKind::Unknown, openError_};
  const std::string name(fileName);
  struct stat status {};
  if (::fstatat(hold_->directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {NameKind::Absent};
    return {NameKind::Unknown, inOutErrorFromErrno(errno)};
  }
  if (S_ISLNK(status.st_mode)) return {NameKind::Link};
  if (S_ISDIR(status.st_mode)) return {NameKind::Folder};
  if (!S_ISREG(status.st_mode)) return {NameKind::Special};
  if (status.st_dev != hold_->device) return {NameKind::OtherFileSystem};
  if (status.st_nlink > 1) return {NameKind::SecondName};
  return {NameKind::PlainFile};
}

namespace {

// The lock file for the file system `device` on this computer. /run/lock is
// the system's own folder for such locks, open to every user; the temporary
// folder serves where there is none.
int openKeyedLockFile(dev_t device) {
  const std::string name =
      "kestran-save-" + std::to_string(static_cast<std::uintmax_t>(device)) + ".lock";
  for (const char *folder : {"/run/lock", "/var/lock", "/tmp"}) {
    struct stat status {};
    if (::stat(folder, &status) != 0 || !S_ISDIR(status.st_mode)) continue;
    const std::string path = std::string(folder) + "/" + name;
    // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO that another user put at
    // the name in a shared folder is never followed nor waited on.
    const int fd =
        openRetrying(AT_FDCWD, path.c_str(),
                     O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) continue;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      continue;
    }
    // Every user saving to the stick must be able to open the same file,
    // whatever the umask of the one who made it.
    if ((opened.st_mode & 0777) != 0666 && opened.st_uid == ::geteuid()) ::fchmod(fd, 0666);
    return fd;
  }
  return -1;
}

enum class Taken { Held, Busy, Failed };

// Takes flock's exclusive lock on `fd`, waiting until `deadline`.
Taken lockUntil(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Taken::Held;
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK) return Taken::Failed;
    if (std::chrono::steady_clock::now() >= deadline) return Taken::Busy;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

// The save lock: the lock file on the computer keyed by the stick's file
// system, and the root folder opened for reading and locked itself; -1 for
// either that could not be locked.
struct SaveLock::Hold {
  int keyFile = -1;
  int root = -1;
};

void SaveLock::LetGo::operator()(Hold *hold) const {
  // Closing a descriptor ends its lock.
  if (hold->keyFile >= 0) ::close(hold->keyFile);
  if (hold->root >= 0) ::close(hold->root);
  delete hold;
}

SaveLock HeldRoot::lockForSave(std::chrono::milliseconds wait) const {
  SaveLock lock;
  if (!hold_) return lock;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  struct stat root {};
  if (::fstat(hold_->directory, &root) != 0) return lock;

  // Locks `fd` into `slot`; false when another save held it for the whole
  // wait. A descriptor that cannot be locked (a file system that cannot
  // lock, some network or FUSE ones) is let go.
  const auto take = [&](int fd, int &slot) {
    if (fd < 0) return true;
    const Taken taken = lockUntil(fd, deadline);
    if (taken == Taken::Held) {
      slot = fd;
      return true;
    }
    ::close(fd);
    return taken != Taken::Busy;
  };
  // The lock file first: every save to this file system takes it, whatever
  // its right to read the root. Then the root itself, which also keeps out a
  // save from another mount namespace that sees other lock files; flock
  // needs a descriptor opened for reading, which the held one may not be.
  lock.hold_.reset(new SaveLock::Hold);
  if (!take(openKeyedLockFile(root.st_dev), lock.hold_->keyFile) ||
      !take(openRetrying(hold_->directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC),
            lock.hold_->root)) {
    lock.hold_.reset();  // lets go of what was taken
    lock.state_ = SaveLock::State::Busy;
    return lock;
  }
  if (lock.hold_->keyFile < 0 && lock.hold_->root < 0) {
    lock.hold_.reset();
    return lock;  // Unavailable
  }
  lock.state_ = SaveLock::State::Held;
  return lock;
}

}  // namespace kestran
