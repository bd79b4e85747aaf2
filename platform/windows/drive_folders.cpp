// Drive folders on Windows: no folder holds the drives' mount points, and the
// system's own drives are those of the folder of Windows and of the user's
// profile.
#include "platform/drive_folders.h"

#include <windows.h>

#include <string>

namespace kestran {

std::vector<std::filesystem::path> mountContainerFolders() { return {}; }

std::vector<std::filesystem::path> systemDiskFolders() {
  std::vector<std::filesystem::path> folders;
  wchar_t windows[MAX_PATH + 1] = {};
  const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH + 1);
  if (length > 0 && length <= MAX_PATH) folders.emplace_back(std::wstring(windows, length));
  std::wstring profile(32767, L'\0');  // the longest value a variable can have
  const DWORD profileLength =
      GetEnvironmentVariableW(L"USERPROFILE", profile.data(), static_cast<DWORD>(profile.size()));
  if (profileLength > 0 && profileLength < profile.size()) {
    profile.resize(profileLength);
    folders.emplace_back(profile);
  }
  return folders;
}

}  // namespace kestran
