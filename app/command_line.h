#pragma once

#include <QStringList>

#include <string>

namespace kestran {

// What the command line asks the editor to do.
enum class StartAction { OpenWindow, PrintHelp, PrintVersion, Refuse };

struct StartRequest {
  StartAction action = StartAction::OpenWindow;
  // For Refuse: one line saying what was wrong, without the program name.
  std::string error;
};

// Reads the command line (the program's name first) with QCommandLineParser.
// Our own options are -h/--help and -v/--version; asked for, they win over
// anything else. Any other option or argument is refused.
//
// Qt's own options (-platform NAME, -style NAME, and those of each platform
// plugin) are not listed here: that list is Qt's and changes with it. The
// application object takes them out of the command line itself, so main()
// reads the command line twice: before the application object exists,
// answering only help and version (they need no display), and after it,
// refusing whatever Qt left.
StartRequest readCommandLine(const QStringList &arguments);

// The window system Qt will be asked for, as Qt reads it: the name after
// -platform (or --platform), else QT_QPA_PLATFORM; empty for Qt's default.
std::string requestedPlatform(const QStringList &arguments);

// The one line (with its line break) that says the window cannot open for
// `reason` (platform/display.h), and that kestran-params needs no display.
std::string noWindowSystemText(const std::string &reason);

// The usage text, ending with a line break.
std::string usageText();
// "kestran-editor 1.0.0", with a line break.
std::string versionText();

}  // namespace kestran
