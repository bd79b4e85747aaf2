#pragma once

#include <filesystem>
#include <vector>

namespace kestran {

// The folders of mount points that only this system has, after the
// /media and /run/media ones that every POSIX desktop shares (macOS:
// /Volumes). Each system's mount facts file answers.
std::vector<std::filesystem::path> systemMountContainerFolders();

}  // namespace kestran
