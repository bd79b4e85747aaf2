// A file system's format on Windows: the volume's own name for it ("FAT32",
// "FAT" for FAT12 and FAT16, "exFAT", "NTFS", "ReFS", "UDF"), asked of the
// root folder itself, opened as a folder, so that it is the volume that is
// mounted there now that answers.
#include "platform/file_system_format.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace kestran {

FileSystemFormat fileSystemFormatOf(const std::filesystem::path &root) {
  // A drive without a medium must fail quietly, not put up "insert a disk".
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  SetErrorMode(previousMode | SEM_FAILCRITICALERRORS);
  HANDLE folder = CreateFileW(root.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  FileSystemFormat format;
  if (folder != INVALID_HANDLE_VALUE) {
    wchar_t name[MAX_PATH + 1] = {};
    if (GetVolumeInformationByHandleW(folder, nullptr, 0, nullptr, nullptr, nullptr, name,
                                      MAX_PATH + 1))
      format.type = utf8FromWide(name);
    CloseHandle(folder);
  }
  SetErrorMode(previousMode);
  return format;
}

}  // namespace kestran
