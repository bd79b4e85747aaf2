// Reading a file at a stick's root on the POSIX systems.
#include "platform/file_reading.h"

#include "platform/error_number.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestran {

FileAtName readAtName(const std::filesystem::path &path, std::uint64_t limit) {
  // O_NOFOLLOW refuses a link at the name; O_NONBLOCK keeps a FIFO there from
  // hanging the read until fstat below refuses it.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT) return {};
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
      return {FileAtNameState::NotAFile, {}, 0, 0};
    return {FileAtNameState::ReadFailed, {}, 0, inOutErrorFromErrno(error)};
  }

  FileAtName result;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result = {FileAtNameState::ReadFailed, {}, 0, inOutErrorFromErrno(errno)};
  } else if (!S_ISREG(status.st_mode)) {
    result.state = FileAtNameState::NotAFile;
  } else if (static_cast<std::uint64_t>(status.st_size) > limit) {
    result = {FileAtNameState::TooLarge, {}, static_cast<std::uint64_t>(status.st_size), 0};
  } else {
    result.state = FileAtNameState::Present;
    result.links = static_cast<std::uint32_t>(status.st_nlink);
    char buffer[4096];
    // A file that grows while it is read stops one buffer past the limit.
    while (result.bytes.size() <= limit) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result = {FileAtNameState::ReadFailed, {}, 0, inOutErrorFromErrno(errno)};
        break;
      }
      if (got == 0) break;
      result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return result;
}

}  // namespace kestran
