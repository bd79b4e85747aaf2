#pragma once

// Which of a POSIX system's mount points are drives: those within the
// drives' folders. Linux's watcher and that of macOS and the BSDs each list
// the system's mounts their own way, and both judge them by this one rule.
#include <filesystem>
#include <string>
#include <vector>

namespace kestran {

// The drives' folders (mountContainerFolders()) written as the system writes
// mount points: links resolved, so "/media" reached through a link still
// matches; a folder that does not exist is left out.
std::vector<std::string> driveFolderPaths();

// The drives among `mountPoints`, which are listed in the order they were
// mounted: each point strictly within one of `folders` (a folder itself is
// never a drive), in that order. A point mounted over again holds one drive,
// the one on top, so it is listed once, where its last mount stands.
std::vector<std::filesystem::path> drivesAmong(const std::vector<std::string> &mountPoints,
                                               const std::vector<std::string> &folders);

}  // namespace kestran
