// The desktop on Windows: the drives are listed by the This PC folder, and
// the shell opens web pages.
#include "platform/desktop.h"

#include "platform/windows/shell_open.h"

#include <windows.h>
#include <shellapi.h>

namespace kestran {
namespace {

void callShellExecute(void *owner, const char *verb, const char *file, const char *parameters,
                      const char *directory, int show) {
  ShellExecuteA(static_cast<HWND>(owner), verb, file, parameters, directory, show);
}

}  // namespace

ShellExecuteCall shellExecuteForMakerPage = callShellExecute;

// Qt's Windows dialog resolves a "clsid:" URL as a known-folder ID;
// FOLDERID_ComputerFolder is the This PC folder.
std::optional<std::string> drivesPlaceAddress() {
  return std::string("clsid:0AC0837C-BBF8-452A-850D-79D08E667CA7");
}

bool systemOpensWebPages() { return true; }

// "Open" with SW_HIDE: the shell starts the browser without showing a
// window of its own.
void openWebPageWithSystem(void *owner, const char *address) {
  shellExecuteForMakerPage(owner, "Open", address, nullptr, nullptr, SW_HIDE);
}

}  // namespace kestran
