// The window systems of Linux and the BSDs, which Qt reaches through a
// display server: X11 (the xcb platform, Qt's default) and Wayland (Qt's
// choice in a Wayland session).
#include "platform/display.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace kestran {
namespace {

bool isSet(const char *name) {
  const char *value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// libwayland connects to WAYLAND_DISPLAY, else to "wayland-0", in
// XDG_RUNTIME_DIR.
bool waylandReachable() {
  if (isSet("WAYLAND_DISPLAY")) return true;
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  struct stat status {};
  return ::stat((std::string(runtime) + "/wayland-0").c_str(), &status) == 0 &&
         S_ISSOCK(status.st_mode);
}

}  // namespace

std::optional<std::string> unreachableWindowSystem(std::string_view platforms) {
  if (platforms.empty()) platforms = "xcb;wayland";
  std::vector<std::string_view> unset;
  while (!platforms.empty()) {
    const std::size_t end = platforms.find(';');
    std::string_view name = platforms.substr(0, end);
    platforms.remove_prefix(end == std::string_view::npos ? platforms.size() : end + 1);
    name = name.substr(0, name.find(':'));
    if (name == "xcb") {
      if (isSet("DISPLAY")) return std::nullopt;
      unset.push_back("DISPLAY");
    } else if (name.starts_with("wayland")) {
      if (waylandReachable()) return std::nullopt;
      unset.push_back("WAYLAND_DISPLAY");
    } else if (!name.empty()) {
      // A platform that needs no server, or one Qt alone knows.
      return std::nullopt;
    }
  }
  if (unset.empty()) return std::nullopt;
  std::string reason(unset.front());
  if (unset.size() == 1) return reason + " is unset";
  for (std::size_t i = 1; i + 1 < unset.size(); ++i) reason.append(", ").append(unset[i]);
  return reason.append(" and ").append(unset.back()).append(" are unset");
}

}  // namespace kestran
