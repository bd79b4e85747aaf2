// The console on Windows: UTF-8 out, the arguments from the wide command
// line.
#include "platform/console.h"

#include "platform/windows/wide_text.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <io.h>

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

bool writeToStream(std::FILE *stream, std::string_view text) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == FALSE)
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  // Bytes handed to a console are read in its code page, which a console of
  // an older Windows (or Wine's) may not take as UTF-8 even when told to:
  // the console's own wide call shows every letter. What the stream still
  // holds goes first, so that the order stays.
  std::fflush(stream);
  const std::wstring wide = wideFromUtf8(text);
  const wchar_t *next = wide.data();
  std::size_t left = wide.size();
  while (left > 0) {
    // A console takes a bounded amount in one call; a letter beyond the
    // first plane (two UTF-16 units) is never cut in two.
    auto chunk = static_cast<DWORD>(std::min<std::size_t>(left, 8192));
    if (chunk < left && IS_HIGH_SURROGATE(next[chunk - 1])) --chunk;
    DWORD written = 0;
    if (WriteConsoleW(handle, next, chunk, &written, nullptr) == FALSE || written == 0) {
      errno = EIO;
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}

bool standardInputIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != FALSE;
}

}  // namespace kestran
