// Mount facts on Windows: a drive root is never a view of the kernel, no
// folder holds the drives' mount points, and the system's own drives (of
// Windows, of the user's profile) are found by their volume instead.
#include "platform/mounts.h"

#include <windows.h>

#include <string>

namespace kestran {

MountFacts mountFactsOf(const std::filesystem::path &) { return {}; }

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
