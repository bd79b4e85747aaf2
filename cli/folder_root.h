#pragma once

#include <filesystem>
#include <optional>

namespace kestran::cli {

// The root of the drive that holds `folder`, or nothing when `folder` is not
// an existing folder.
std::optional<std::filesystem::path> DriveRootOf(const std::filesystem::path &folder);

}  // namespace kestran::cli
