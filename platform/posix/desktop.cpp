// The desktop on the POSIX systems: drives are folders of mount points, and
// the desktop toolkit knows the browser.
#include "platform/desktop.h"

namespace kestran {

std::optional<std::string> drivesPlaceAddress() { return std::nullopt; }

bool systemOpensWebPages() { return false; }

void openWebPageWithSystem(void *, const char *) {}

}  // namespace kestran
