// Reading a file at a stick's root on Windows.
#include "platform/file_reading.h"

#include "platform/error_number.h"

#include <windows.h>

namespace kestran {

FileAtName readAtName(const std::filesystem::path &path, std::uint64_t limit) {
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, which the check below
  // refuses, instead of whatever it points to.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return {};
    // A folder cannot be opened as a file; it is not a parameter file either.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return {FileAtNameState::NotAFile, {}, 0, 0};
    return {FileAtNameState::ReadFailed, {}, 0, inOutErrorFromWindowsCode(code)};
  }

  FileAtName result;
  BY_HANDLE_FILE_INFORMATION info{};
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
    result.state = FileAtNameState::NotAFile;
  } else if (!GetFileSizeEx(file, &size)) {
    result = {FileAtNameState::ReadFailed, {}, 0, inOutErrorFromWindowsCode(GetLastError())};
  } else if (static_cast<std::uint64_t>(size.QuadPart) > limit) {
    result = {FileAtNameState::TooLarge, {}, static_cast<std::uint64_t>(size.QuadPart), 0};
  } else {
    result.state = FileAtNameState::Present;
    result.links = info.nNumberOfLinks;
    char buffer[4096];
    DWORD got = 0;
    while (result.bytes.size() <= limit) {
      if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
        result = {FileAtNameState::ReadFailed, {}, 0, inOutErrorFromWindowsCode(GetLastError())};
        break;
      }
      if (got == 0) break;
      result.bytes.append(buffer, got);
    }
  }
  CloseHandle(file);
  return result;
}

}  // namespace kestran
