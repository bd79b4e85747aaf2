#include "export/drive_root.h"

namespace kestran {

std::optional<std::string> DrivePrefix(std::string_view path) {
  const bool letter = !path.empty() && ((path[0] >= 'A' && path[0] <= 'Z') ||
                                        (path[0] >= 'a' && path[0] <= 'z'));
  if (!letter || path.size() < 2 || path[1] != ':') return std::nullopt;
  return std::string(path.substr(0, 3));
}

}  // namespace kestran
