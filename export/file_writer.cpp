#include "export/file_writer.h"

#include "export/io_error.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestran {

#ifdef _WIN32

FileWriteResult WriteParameterFile(const std::filesystem::path &path, std::string_view content) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself instead of its target, so
  // the check below can refuse it before anything is truncated.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {InOutErrorFromWindowsCode(GetLastError())};

  BY_HANDLE_FILE_INFORMATION info{};
  const bool regular = GetFileType(file) == FILE_TYPE_DISK &&
                       GetFileInformationByHandle(file, &info) &&
                       (info.dwFileAttributes &
                        (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
  if (!regular) {
    CloseHandle(file);
    return {io_error::AccessDenied};
  }
  if (!SetEndOfFile(file)) {
    const DWORD code = GetLastError();
    CloseHandle(file);
    return {InOutErrorFromWindowsCode(code)};
  }

  bool handedOver = true;
  std::string_view rest = content;
  while (handedOver && !rest.empty()) {
    DWORD written = 0;
    handedOver = WriteFile(file, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) &&
                 written > 0;
    rest.remove_prefix(handedOver ? written : rest.size());
  }
  handedOver = FlushFileBuffers(file) && handedOver;
  handedOver = CloseHandle(file) && handedOver;
  return {handedOver ? 0 : io_error::DiskFull};
}

#else

namespace {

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

FileWriteResult WriteParameterFile(const std::filesystem::path &path, std::string_view content) {
  // No O_TRUNC here: the file is truncated only once it is known to be a
  // regular file. O_NONBLOCK keeps a FIFO planted at the name from hanging the
  // window; it has no effect on a regular file.
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    // Something other than a regular file holds the name (a FIFO without a
    // reader fails with ENXIO, say): refuse it like a link.
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
      return {io_error::AccessDenied};
    return {InOutErrorFromErrno(error)};
  }

  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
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

#endif

}  // namespace kestran
