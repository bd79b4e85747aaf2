#include "core/stick/drive_root.h"

#include "platform/mounts.h"
#include "platform/path_form.h"

#include <system_error>

namespace kestran {
namespace {

// The chosen path as the user wrote it, made absolute and without "." or ".."
// steps or a trailing separator, but with no link resolved.
std::filesystem::path AsShown(const std::filesystem::path &chosen) {
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(chosen, failed);
  return withoutTrailingSeparator(failed ? chosen : absolute);
}

bool IsMountContainer(const std::filesystem::path &shown) {
  for (const std::filesystem::path &container : MountContainerFolders()) {
    if (shown == container) return true;
    // The same folder under another name (/media may be a link to /run/media).
    std::error_code failed;
    if (std::filesystem::equivalent(shown, container, failed)) return true;
  }
  return false;
}

}  // namespace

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
  if (folder.root.openError() != 0) return folder;
  const MountFacts facts = MountFactsOf(folder.root.path());
  folder.fileSystemType = facts.type;
  if (facts.virtualFileSystem) {
    folder.kind = RootKind::VirtualFileSystem;
    return folder;
  }
  if (facts.systemMount) {
    folder.kind = RootKind::SystemDisk;
    return folder;
  }
  for (const std::filesystem::path &system : SystemDiskFolders()) {
    if (folder.root.holdsFileSystemOf(system)) {
      folder.kind = RootKind::SystemDisk;
      break;
    }
  }
  return folder;
}

}  // namespace kestran
