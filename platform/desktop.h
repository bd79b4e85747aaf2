#pragma once

#include <optional>
#include <string>

namespace kestran {

// The address of the place that lists the computer's drives, where the
// system has one that is no folder (Windows: This PC); nothing where the
// drives are folders of mount points (core/stick/drive_root.h DrivesFolder).
std::optional<std::string> drivesPlaceAddress();

// Whether web pages are opened through the system's own call
// (openWebPageWithSystem) rather than through the desktop toolkit's.
bool systemOpensWebPages();

// Asks the system to show `address` in the default browser, on behalf of the
// native window `owner` (may be null). Does nothing where
// systemOpensWebPages() is false. A failure is not reported.
void openWebPageWithSystem(void *owner, const char *address);

}  // namespace kestran
