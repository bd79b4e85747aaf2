#pragma once

class QWidget;

namespace kestran {

// Asks the system to show the maker's page in the default browser: through
// the system's own call where it has one (the Windows shell,
// platform/desktop.h), through QDesktopServices elsewhere. A failure is not
// reported.
void openMakerWebPage(QWidget *window);

}  // namespace kestran
