#include "core/stick/drive_root.h"

#include "platform/drive_folders.h"
#include "platform/path_form.h"

#include <system_error>

namespace kestran {
namespace {

// The chosen path as the user wrote it, made absolute and without "." or ".."
// steps or a trailing separator, but with no link resolved.
std::filesystem::path asShown(const std::filesystem::path &chosen) {
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(chosen, failed);
  return withoutTrailingSeparator(failed ? chosen : absolute);
}

bool isMountContainer(const std::filesystem::path &shown) {
  for (const std::filesystem::path &container : mountContainerFolders()) {
    if (shown == container) return true;
    // The same folder under another name (/media may be a link to /run/media).
    std::error_code failed;
    if (std::filesystem::equivalent(shown, container, failed)) return true;
  }
  return false;
}

}  // namespace

std::filesystem::path drivesFolder() {
  for (const std::filesystem::path &folder : mountContainerFolders()) {
    std::error_code failed;
    if (std::filesystem::is_directory(folder, failed)) return folder;
  }
  return std::filesystem::path("/");
}

ChosenFolder resolveChosenFolder(const std::filesystem::path &chosen) {
  const std::filesystem::path shown = asShown(chosen);
  if (isMountContainer(shown)) return {RootKind::MountContainer, HeldRoot(), shown, {}, {}, {}};

  ChosenFolder folder{RootKind::Ordinary, HeldRoot::openDriveRootOf(shown), shown, {}, {}, {}};
  if (folder.root.openError() != 0) return folder;
  const MountFacts facts = mountFactsOf(folder.root.path());
  folder.fileSystemType = facts.type;
  folder.format = facts.format;
  folder.volume = facts.volume;
  if (facts.virtualFileSystem) {
    folder.kind = RootKind::VirtualFileSystem;
    return folder;
  }
  if (facts.systemMount) {
    folder.kind = RootKind::SystemDisk;
    return folder;
  }
  for (const std::filesystem::path &system : systemDiskFolders()) {
    if (folder.root.holdsFileSystemOf(system)) {
      folder.kind = RootKind::SystemDisk;
      break;
    }
  }
  return folder;
}

}  // namespace kestran
