#pragma once

#include <filesystem>
#include <optional>

// How a path is written, read from its text alone: nothing here asks the
// file system, so it means the same on every system.
namespace kestran {

// For a path that starts with a drive letter and a colon ("E:\Music\2020"),
// the drive prefix: everything up to and including the character after the
// colon ("E:\"). Other paths have no drive prefix.
std::optional<std::filesystem::path> drivePrefixOf(const std::filesystem::path &path);

// `path` without "." or ".." steps and without a separator at its end
// ("/media/me/STICK/" gives "/media/me/STICK"); a root such as "/" or "E:\"
// keeps its separator. No link is resolved.
std::filesystem::path withoutTrailingSeparator(const std::filesystem::path &path);

}  // namespace kestran
