/*
 * Maps a folder chosen by the user to the root that the parameter files go to, and sorts that root
 * into a kind. The path is first made absolute as text and compared with the mount container
 * folders; only then is its drive root opened. Mount facts and the system disk folders decide the
 * rest, and the first match ends the search, so the order of the tests matters. Small helpers for
 * drive letters and for the picker's starting folder stand beside this.
 */
#include "export/drive_root.h"

#include "export/mount_facts.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestran {
namespace {

// Returns a drive letter, its colon and the character after it, if there is one: "E:\stick" gives
// "E:\", and "E:" stays "E:". The template serves both narrow text and the wide paths of Windows.
template <class Char>
std::optional<std::basic_string<Char>> PrefixOf(std::basic_string_view<Char> path) {
  const bool letter = !path.empty() && ((path[0] >= Char('A') && path[0] <= Char('Z')) ||
                                        (path[0] >= Char('a') && path[0] <= Char('z')));
  if (!letter || path.size() < 2 || path[1] != Char(':')) return std::nullopt;
  return std::basic_string<Char>(path.substr(0, 3));
}

// The chosen path as the user wrote it, made absolute and without "." or ".."
// steps or a trailing separator, but with no link resolved.
std::filesystem::path AsShown(const std::filesystem::path &chosen) {
  std::error_code failed;
  std::filesystem::path shown = std::filesystem::absolute(chosen, failed);
  if (failed) shown = chosen;
  // This works on the text alone, so ".." after a link steps back to the folder that holds the
  // link, not to the parent of its target.
  shown = shown.lexically_normal();
  // "/media/" has an empty file name and becomes "/media"; otherwise it would not compare equal to
  // the container folder. A bare root such as "/" is left alone.
  if (!shown.has_filename() && shown.has_relative_path()) shown = shown.parent_path();
  return shown;
}

// The folders whose file system is the computer's own system disk.
std::vector<std::filesystem::path> SystemDiskFolders() {
  std::vector<std::filesystem::path> folders;
#ifdef _WIN32
  wchar_t windows[MAX_PATH + 1] = {};
  const UINT length = GetSystemWindowsDirectoryW(windows, MAX_PATH + 1);
  // Zero means failure, and a length beyond the buffer is the size that would have been needed;
  // neither leaves a usable path.
  if (length > 0 && length <= MAX_PATH) folders.emplace_back(std::wstring(windows, length));
  std::wstring profile(32767, L'\0');  // the longest value a variable can have
  const DWORD profileLength =
      GetEnvironmentVariableW(L"USERPROFILE", profile.data(), static_cast<DWORD>(profile.size()));
  if (profileLength > 0 && profileLength < profile.size()) {
    // Cuts off the unused null characters, which would otherwise become part of the path.
    profile.resize(profileLength);
    folders.emplace_back(profile);
  }
#else
  folders.emplace_back("/");
  // An unset or empty HOME falls back to the home folder in the user database.
  if (const char *home = std::getenv("HOME"); home && *home) {
    folders.emplace_back(home);
  } else if (const passwd *user = ::getpwuid(::getuid()); user && user->pw_dir) {
    folders.emplace_back(user->pw_dir);
  }
#endif
  return folders;
}

bool IsMountContainer(const std::filesystem::path &shown) {
  for (const std::filesystem::path &container : MountContainerFolders()) {
    if (shown == container) return true;
#ifndef _WIN32
    // The same folder under another name (/media may be a link to /run/media).
    struct stat chosenStatus {};
    struct stat containerStatus {};
    // Following links, two names are the same folder when device and inode both match. A failed
    // call counts as no match.
    if (::stat(shown.c_str(), &chosenStatus) == 0 &&
        ::stat(container.c_str(), &containerStatus) == 0 &&
        chosenStatus.st_dev == containerStatus.st_dev &&
        chosenStatus.st_ino == containerStatus.st_ino)
      return true;
#endif
  }
  return false;
}

}  // namespace

std::optional<std::string> DrivePrefix(std::string_view path) { return PrefixOf(path); }

std::optional<std::filesystem::path> DrivePrefixOf(const std::filesystem::path &path) {
  using Char = std::filesystem::path::value_type;
  if (auto prefix = PrefixOf(std::basic_string_view<Char>(path.native())))
    return std::filesystem::path(std::move(*prefix));
  return std::nullopt;
}

// The user's own folders come before the shared ones because DrivesFolder takes the first that
// exists. On Windows the list is empty, so no folder there counts as a mount container.
std::vector<std::filesystem::path> MountContainerFolders() {
  std::vector<std::filesystem::path> folders;
#ifndef _WIN32
  if (const char *user = std::getenv("USER"); user && *user) {
    folders.push_back(std::filesystem::path("/run/media") / user);
    folders.push_back(std::filesystem::path("/media") / user);
  }
  folders.emplace_back("/media");
  folders.emplace_back("/run/media");
#ifdef __APPLE__
  folders.emplace_back("/Volumes");
#endif
#endif
  return folders;
}

std::filesystem::path DrivesFolder() {
  for (const std::filesystem::path &folder : MountContainerFolders()) {
    std::error_code failed;
    if (std::filesystem::is_directory(folder, failed)) return folder;
  }
  return std::filesystem::path("/");
}

ChosenFolder ResolveChosenFolder(const std::filesystem::path &chosen) {
  const std::filesystem::path shown = AsShown(chosen);
  if (IsMountContainer(shown)) return {RootKind::MountContainer, HeldRoot(), shown, {}};

  ChosenFolder folder{RootKind::Ordinary, HeldRoot::OpenDriveRootOf(shown), shown, {}};
  // A root that could not be opened keeps its error and stays Ordinary; no mount facts are asked
  // for it.
  if (folder.root.openError() != 0) return folder;
  const MountFacts facts = MountFactsOf(folder.root.path());
  folder.fileSystemType = facts.type;
  // Tested before systemMount, so a mount with both flags is reported as virtual.
  if (facts.virtualFileSystem) {
    folder.kind = RootKind::VirtualFileSystem;
    return folder;
  }
  if (facts.systemMount) {
    folder.kind = RootKind::SystemDisk;
    return folder;
  }
  // The home folder may be on a partition of its own, so each system folder is compared, not just
  // "/".
  for (const std::filesystem::path &system : SystemDiskFolders()) {
    if (folder.root.holdsFileSystemOf(system)) {
      folder.kind = RootKind::SystemDisk;
      break;
    }
  }
  return folder;
}

}  // namespace kestran
