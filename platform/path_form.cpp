#include "platform/path_form.h"

#include <string>
#include <string_view>

namespace kestran {
namespace {

template <class Char>
std::optional<std::basic_string<Char>> prefixOf(std::basic_string_view<Char> path) {
  const bool letter = !path.empty() && ((path[0] >= Char('A') && path[0] <= Char('Z')) ||
                                        (path[0] >= Char('a') && path[0] <= Char('z')));
  if (!letter || path.size() < 2 || path[1] != Char(':')) return std::nullopt;
  return std::basic_string<Char>(path.substr(0, 3));
}

}  // namespace

std::optional<std::filesystem::path> drivePrefixOf(const std::filesystem::path &path) {
  using Char = std::filesystem::path::value_type;
  if (auto prefix = prefixOf(std::basic_string_view<Char>(path.native())))
    return std::filesystem::path(std::move(*prefix));
  return std::nullopt;
}

std::filesystem::path withoutTrailingSeparator(const std::filesystem::path &path) {
  std::filesystem::path normal = path.lexically_normal();
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

}  // namespace kestran
