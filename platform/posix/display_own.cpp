// macOS: the window system is the desktop session's own (Qt's cocoa
// platform), there for whoever is logged in; no display to look for.
#include "platform/display.h"

namespace kestran {

std::optional<std::string> unreachableWindowSystem(std::string_view) { return std::nullopt; }

}  // namespace kestran
