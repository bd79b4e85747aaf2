#include "cli/console.h"

#include <windows.h>
#include <shellapi.h>

namespace kestran::cli {
namespace {

std::string Utf8FromWide(const wchar_t *wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

}  // namespace

std::vector<std::string> PrepareConsole(int, char **) {
  SetConsoleOutputCP(CP_UTF8);
  // argv holds the arguments in the ANSI code page, which cannot carry every
  // name; the wide command line can.
  std::vector<std::string> arguments;
  int count = 0;
  if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
  }
  return arguments;
}

std::filesystem::path PathFromArgument(const std::string &argument) {
  return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

std::string PathText(const std::filesystem::path &path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace kestran::cli
