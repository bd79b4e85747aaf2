#pragma once

#include <optional>
#include <string>

namespace kestran {

// The address of the place that lists the computer's drives, where the
// system has one that is no folder (Windows: This PC); nothing where the
// drives are folders of mount points (core/stick/drive_root.h DrivesFolder).
std::optional<std::string> drivesPlaceAddress();

// Whether web pages are opened through the system's own call
// (openWebPageWithSystem) rather than through the desktop toolkit's. True on
// Windows only. There Qt's QDesktopServices::openUrl is not enough: it asks
// the shell with no owner window and with SW_SHOWNORMAL, while the editor asks
// on behalf of its window, with the verb "Open" and SW_HIDE, so that whatever
// the shell shows in between (its choice of a program, its error box) belongs
// to the window, and the call is the one the editor has always made. The
// tests check those arguments through the recorder that
// platform/windows/shell_open.h lets them put in the shell call's place.
// Elsewhere the desktop toolkit's handler opens the page.
bool systemOpensWebPages();

// Asks the system to show `address` in the default browser, on behalf of the
// native window `owner` (may be null). Does nothing where
// systemOpensWebPages() is false. A failure is not reported.
void openWebPageWithSystem(void *owner, const char *address);

}  // namespace kestran
