#pragma once

class QWidget;

namespace kestran {

// The maker's home page, opened from the logo. No address has been given
// to us yet; this placeholder stands until it is.
inline constexpr char MakerWebPage[] = "https://kestran.example/";

// Asks the system to show the maker's page in the default browser: through
// the system's own call where it has one (the Windows shell,
// platform/desktop.h), through QDesktopServices elsewhere. A failure is not
// reported.
void OpenMakerWebPage(QWidget *window);

}  // namespace kestran
