// The drives among the mount points, on every POSIX system.
#include "platform/posix/drive_mounts.h"
#include "platform/drive_folders.h"

#include <algorithm>
#include <string_view>
#include <system_error>

namespace kestran {
namespace {

bool isBelow(std::string_view path, std::string_view folder) {
  // Every mount point but the root itself is below "/"; elsewhere a name
  // that only begins like the folder ("/media2" beside "/media") is not.
  if (folder == "/") return path.size() > 1;
  return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/';
}

}  // namespace

std::vector<std::string> driveFolderPaths() {
  std::vector<std::string> paths;
  for (const std::filesystem::path &folder : mountContainerFolders()) {
    std::error_code failed;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, failed);
    if (!failed) paths.push_back(canonical.string());
  }
  return paths;
}

std::vector<std::filesystem::path> drivesAmong(const std::vector<std::string> &mountPoints,
                                               const std::vector<std::string> &folders) {
  std::vector<std::filesystem::path> roots;
  for (const std::string &point : mountPoints) {
    if (std::find(folders.begin(), folders.end(), point) != folders.end()) continue;
    if (std::none_of(folders.begin(), folders.end(),
                     [&](const std::string &folder) { return isBelow(point, folder); }))
      continue;
    const auto same = std::find(roots.begin(), roots.end(), std::filesystem::path(point));
    if (same != roots.end()) roots.erase(same);
    roots.emplace_back(point);
  }
  return roots;
}

}  // namespace kestran
