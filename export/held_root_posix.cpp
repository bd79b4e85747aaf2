// The held root on POSIX systems: an open directory, files created relative to it.
#include "export/held_root.h"

#include "export/io_error.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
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

int OpenRetrying(int directory, const char *name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::openat(directory, name, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Whether the folder open at `folder` is the root of a mounted file system.
bool IsMountPoint(int folder) {
#if defined(__linux__) && defined(STATX_ATTR_MOUNT_ROOT)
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

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

HeldRoot HeldRoot::Open(const std::filesystem::path &folder) {
  HeldRoot root;
  root.path_ = folder;
  const int fd = OpenRetrying(AT_FDCWD, folder.c_str(), FolderAccess | O_DIRECTORY | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0) {
    root.openError_ = InOutErrorFromErrno(errno);
    if (fd >= 0) ::close(fd);
    return root;
  }
  root.directory_ = fd;
  root.fileSystem_ = status.st_dev;
  root.openError_ = 0;
  return root;
}

HeldRoot HeldRoot::OpenDriveRootOf(const std::filesystem::path &chosen) {
  struct stat status {};
  if (::stat(chosen.c_str(), &status) != 0) {
    HeldRoot missing;
    missing.path_ = chosen;
    missing.openError_ = InOutErrorFromErrno(errno);
    return missing;
  }
  for (std::filesystem::path folder = chosen;; folder = folder.parent_path()) {
    const bool top = folder == folder.root_path() || !folder.has_relative_path();
    if (top) return Open(folder);
    // O_NOFOLLOW: a link is never the root, whatever it leads to; the walk
    // goes on with the folder that holds the link.
    const int fd = OpenRetrying(AT_FDCWD, folder.c_str(),
                                FolderAccess | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    if (IsMountPoint(fd) && ::fstat(fd, &held) == 0) {
      HeldRoot root;
      root.path_ = folder;
      root.directory_ = fd;
      root.fileSystem_ = held.st_dev;
      root.openError_ = 0;
      return root;
    }
    ::close(fd);
  }
}

HeldRoot::HeldRoot(HeldRoot &&other) noexcept
    : path_(std::move(other.path_)),
      openError_(other.openError_),
      directory_(other.directory_),
      fileSystem_(other.fileSystem_) {
  other.directory_ = -1;
  other.openError_ = io_error::FileNotFound;
}

HeldRoot &HeldRoot::operator=(HeldRoot &&other) noexcept {
  if (this != &other) {
    release();
    path_ = std::move(other.path_);
    openError_ = other.openError_;
    directory_ = other.directory_;
    fileSystem_ = other.fileSystem_;
    other.directory_ = -1;
    other.openError_ = io_error::FileNotFound;
  }
  return *this;
}

HeldRoot::~HeldRoot() { release(); }

void HeldRoot::release() {
  if (directory_ >= 0) ::close(directory_);
  directory_ = -1;
}

bool HeldRoot::holdsFileSystemOf(const std::filesystem::path &other) const {
  struct stat status {};
  return directory_ >= 0 && ::stat(other.c_str(), &status) == 0 &&
         static_cast<std::uint64_t>(status.st_dev) == fileSystem_;
}

FileWriteResult HeldRoot::writeFile(std::string_view fileName, std::string_view content) const {
  if (directory_ < 0) return {openError_};
  const std::string name(fileName);

  // No O_TRUNC here: the file is truncated only once it is known to be a
  // regular file on the held file system. O_NONBLOCK keeps a FIFO planted at
  // the name from hanging the window; it has no effect on a regular file.
  const int fd = OpenRetrying(directory_, name.c_str(),
                              O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    // Something other than a regular file holds the name (a FIFO without a
    // reader fails with ENXIO, say): refuse it like a link.
    struct stat existing {};
    if (::fstatat(directory_, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(existing.st_mode))
      return {io_error::AccessDenied};
    return {InOutErrorFromErrno(error)};
  }

  // A file mounted over the name is another file system's file.
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uint64_t>(status.st_dev) != fileSystem_) {
    ::close(fd);
    return {io_error::AccessDenied};
  }
  if (::ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    return {InOutErrorFromErrno(error)};
  }

  // The stick is usually pulled out right after saving: the bytes must be on
  // the device, not in the page cache, before the save counts as done.
  bool handedOver = WriteAll(fd, content);
  handedOver = ::fsync(fd) == 0 && handedOver;
  handedOver = ::close(fd) == 0 && handedOver;
  return {handedOver ? 0 : io_error::DiskFull};
}

}  // namespace kestran
