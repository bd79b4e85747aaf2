#pragma once

#include <filesystem>
#include <vector>

namespace kestran {

// Outside Windows, the folders in which removable drives get their mount
// points, in the order the folder picker prefers them as its start folder:
// /run/media/$USER, /media/$USER, /media, /run/media, and /Volumes where it
// exists (macOS).
// None of them is a drive. Empty on Windows, whose drives are listed by the
// This PC folder, which has no path.
std::vector<std::filesystem::path> mountContainerFolders();

// The folders whose file system is the computer's own system disk: "/" and
// the user's home folder; on Windows the folder of Windows and the user's
// profile.
std::vector<std::filesystem::path> systemDiskFolders();

}  // namespace kestran
