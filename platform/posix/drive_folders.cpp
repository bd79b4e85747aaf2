// Where drives are mounted and which folders are the system disk's, on the
// POSIX systems.
#include "platform/drive_folders.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace kestran {

std::vector<std::filesystem::path> mountContainerFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char *user = std::getenv("USER"); user && *user) {
    folders.push_back(std::filesystem::path("/run/media") / user);
    folders.push_back(std::filesystem::path("/media") / user);
  }
  folders.emplace_back("/media");
  folders.emplace_back("/run/media");
  // macOS mounts every drive in /Volumes; no other system here has it.
  std::error_code failed;
  if (std::filesystem::is_directory("/Volumes", failed)) folders.emplace_back("/Volumes");
  return folders;
}

std::vector<std::filesystem::path> systemDiskFolders() {
  std::vector<std::filesystem::path> folders;
  folders.emplace_back("/");
  // A non-empty HOME wins; the account entry of the real user ID is asked only without it. If
  // neither names a folder, "/" stands alone.
  if (const char *home = std::getenv("HOME"); home && *home) {
    folders.emplace_back(home);
  } else if (const passwd *user = ::getpwuid(::getuid()); user && user->pw_dir) {
    // The path copies the text, since a later getpwuid may overwrite the entry.
    folders.emplace_back(user->pw_dir);
  }
  return folders;
}

}  // namespace kestran
