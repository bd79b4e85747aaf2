// The console on Windows: UTF-8 out, the arguments from the wide command
// line.
#include "platform/console.h"

#include "platform/windows/wide_text.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>

namespace kestran {

std::vector<std::string> prepareConsole(int, char **) {
  SetConsoleOutputCP(CP_UTF8);
  // argv holds the arguments in the ANSI code page, which cannot carry every
  // name; the wide command line can.
  std::vector<std::string> arguments;
  int count = 0;
  if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
    LocalFree(wide);
  }
  return arguments;
}

void reachStartingConsole() {
  const auto redirected = [](DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
  };
  const bool outRedirected = redirected(STD_OUTPUT_HANDLE);
  const bool errRedirected = redirected(STD_ERROR_HANDLE);
  if ((outRedirected && errRedirected) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  FILE *stream = nullptr;
  if (!outRedirected) freopen_s(&stream, "CONOUT$", "w", stdout);
  if (!errRedirected) freopen_s(&stream, "CONOUT$", "w", stderr);
}

bool standardInputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != FALSE;
}

}  // namespace kestran
