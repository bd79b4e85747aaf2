/*
 * Loads the parameter files of a stick into memory and sorts whatever sits at each name into one
 * of the StickFileState cases. ReadStickFiles goes through the names, ReadStickFile handles one of
 * them, and the platform's ReadAtName does the opening and reading. Both versions of ReadAtName
 * open first and then inspect the open handle, so the checks and the read concern the same file
 * even if the name changes hands meanwhile.
 */
#include "export/stick_reading.h"

#include "export/io_error.h"
#include "export/parameter_files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestran {
namespace {

#ifdef _WIN32

StickFile ReadAtName(const std::filesystem::path &path) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which the check below
  // refuses, instead of whatever it points to.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Taken at once, because GetFileAttributesW below can replace the last error.
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return {};
    // A folder cannot be opened as a file; it is not a parameter file either.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return {StickFileState::NotAFile, {}, 0, 0};
    return {StickFileState::ReadFailed, {}, 0, InOutErrorFromWindowsCode(code)};
  }

  StickFile result;
  BY_HANDLE_FILE_INFORMATION info{};
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    result.state = StickFileState::NotAFile;
  } else if (!GetFileSizeEx(file, &size)) {
    result = {StickFileState::ReadFailed, {}, 0, InOutErrorFromWindowsCode(GetLastError())};
  } else if (static_cast<std::uint64_t>(size.QuadPart) > StickFileReadLimit) {
    result = {StickFileState::TooLarge, {}, static_cast<std::uint64_t>(size.QuadPart), 0};
  } else {
    result.state = StickFileState::Present;
    result.links = info.nNumberOfLinks;
    char buffer[4096];
    DWORD got = 0;
    // An exact 65536 bytes still passes this test after 16 full buffers, so one more read either
    // finds the end or brings the bytes that prove the file has grown. At most 69632 bytes are
    // ever held.
    while (result.bytes.size() <= StickFileReadLimit) {
      if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
        // Replacing the whole result drops the bytes gathered so far, so a partial read is not
        // taken for the content.
        result = {StickFileState::ReadFailed, {}, 0, InOutErrorFromWindowsCode(GetLastError())};
        break;
      }
      if (got == 0) break;
      result.bytes.append(buffer, got);
    }
  }
  CloseHandle(file);
  return result;
}

#else

StickFile ReadAtName(const std::filesystem::path &path) {
  // O_NOFOLLOW refuses a link at the name; O_NONBLOCK keeps a FIFO there from
  // hanging the read until fstat below refuses it.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    // Only ENOENT counts as Missing. A path that leads through something other than a folder gives
    // ENOTDIR and ends below as ReadFailed.
    if (error == ENOENT) return {};
    struct stat existing {};
    // A link refused by O_NOFOLLOW lands here and becomes NotAFile instead of a read error.
    if (::lstat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
      return {StickFileState::NotAFile, {}, 0, 0};
    return {StickFileState::ReadFailed, {}, 0, InOutErrorFromErrno(error)};
  }

  StickFile result;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    result = {StickFileState::ReadFailed, {}, 0, InOutErrorFromErrno(errno)};
  } else if (!S_ISREG(status.st_mode)) {
    result.state = StickFileState::NotAFile;
  } else if (static_cast<std::uint64_t>(status.st_size) > StickFileReadLimit) {
    result = {StickFileState::TooLarge, {}, static_cast<std::uint64_t>(status.st_size), 0};
  } else {
    result.state = StickFileState::Present;
    result.links = static_cast<std::uint32_t>(status.st_nlink);
    char buffer[4096];
    // A file that grows while it is read stops one buffer past the limit.
    while (result.bytes.size() <= StickFileReadLimit) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        result = {StickFileState::ReadFailed, {}, 0, InOutErrorFromErrno(errno)};
        break;
      }
      if (got == 0) break;
      result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return result;
}

#endif

}  // namespace

StickFile ReadStickFile(const std::filesystem::path &path) {
  StickFile file = ReadAtName(path);
  if (file.state == StickFileState::Present) {
    file.size = file.bytes.size();
    // Catches a file that passed the size check on opening but grew while it was read. The size
    // reported then is the number of bytes read, which may be less than the file's real length.
    if (file.size > StickFileReadLimit) file = {StickFileState::TooLarge, {}, file.size, 0};
  }
  return file;
}

// The result at one name has no effect on the others: each gets its own state.
StickFiles ReadStickFiles(const std::filesystem::path &root) {
  StickFiles files;
  for (std::size_t i = 0; i < ParameterFileNames.size(); ++i)
    files[i] = ReadStickFile(root / ParameterFileNames[i]);
  return files;
}

}  // namespace kestran
