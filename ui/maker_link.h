#pragma once

class QWidget;

namespace kestran {

// Asks the system to show the maker's page in the default browser: through
// the Windows shell (ShellExecuteA, "Open", SW_HIDE) on Windows, through
// QDesktopServices elsewhere. A failure is not reported.
void OpenMakerWebPage(QWidget *window);

#ifdef _WIN32
// The shell call behind the link, with ShellExecuteA's arguments (owner
// window, verb, file, parameters, folder, show command). It is ShellExecuteA;
// tests put a recorder here so that no browser starts.
using ShellExecuteCall = void (*)(void *owner, const char *verb, const char *file,
                                  const char *parameters, const char *directory, int show);
extern ShellExecuteCall shellExecuteForMakerPage;
#endif

}  // namespace kestran
