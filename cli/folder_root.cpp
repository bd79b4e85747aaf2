/*
 * Finds a drive's root from a folder on it: a prefix known to DrivePrefix decides at once,
 * otherwise the path is climbed until the device number changes.
 */
#include "cli/folder_root.h"

#include "export/drive_root.h"

#include <sys/stat.h>

namespace kestran::cli {

std::optional<std::filesystem::path> DriveRootOf(const std::filesystem::path &folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error).lexically_normal();
  if (const auto prefix = DrivePrefix(absolute.string())) return std::filesystem::path(*prefix);
  std::filesystem::path at = absolute;
  // "/media/stick/" has an empty file name, and its parent is "/media/stick", the same folder.
  if (at.has_relative_path() && !at.has_filename()) at = at.parent_path();
  while (at.has_relative_path()) {
    struct stat here {}, above {};
    if (::stat(at.c_str(), &here) != 0 || ::stat(at.parent_path().c_str(), &above) != 0) break;
    if (here.st_dev != above.st_dev) return at;
    at = at.parent_path();
  }
  return at;
}

}  // namespace kestran::cli
