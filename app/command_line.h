#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestran {

// What the command line asks the editor to do.
enum class StartAction { OpenWindow, PrintHelp, PrintVersion, Refuse };

struct StartRequest {
  StartAction action = StartAction::OpenWindow;
  // For Refuse: one line saying what was wrong, without the program name.
  std::string error;
};

// Reads the arguments after the program name. Our own options are -h/--help
// and -v/--version; Qt's own options (-platform NAME, -style NAME, ...) are
// let through to the application object, which takes them out itself. Any
// other option or argument is refused. This runs before the application object
// exists, so that a wrong command line is answered without a display.
StartRequest ReadCommandLine(std::span<const char *const> arguments);

// The usage text, ending with a line break.
std::string UsageText();
// "kestran-editor 1.0.0", with a line break.
std::string VersionText();

}  // namespace kestran
