#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestran {

// For a path that starts with a drive letter and a colon ("E:\Music\2020"),
// the drive prefix: everything up to and including the character after the
// colon ("E:\"). Other paths have no drive prefix.
std::optional<std::string> DrivePrefix(std::string_view path);

}  // namespace kestran
