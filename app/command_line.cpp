#include "app/command_line.h"

#include "app/identity.h"

#include <algorithm>
#include <array>

namespace kestran {

namespace {

struct QtOption {
  std::string_view name;  // with one dash; Qt takes two as well
  bool takesValue;
};

// The options QApplication takes out of the command line itself (Qt 6:
// QGuiApplication, QApplication and the xcb platform plugin). The values of
// style and stylesheet may also be joined with "=", as in -style=fusion.
constexpr std::array QtOptions{
    QtOption{"-platform", true},        QtOption{"-platformpluginpath", true},
    QtOption{"-platformtheme", true},   QtOption{"-plugin", true},
    QtOption{"-qwindowgeometry", true}, QtOption{"-qwindowtitle", true},
    QtOption{"-qwindowicon", true},     QtOption{"-session", true},
    QtOption{"-style", true},           QtOption{"-stylesheet", true},
    QtOption{"-display", true},         QtOption{"-geometry", true},
    QtOption{"-title", true},           QtOption{"-icon", true},
    QtOption{"-name", true},            QtOption{"-visual", true},
    QtOption{"-reverse", false},        QtOption{"-widgetcount", false},
    QtOption{"-sync", false},           QtOption{"-nograb", false},
    QtOption{"-dograb", false},         QtOption{"-testability", false},
};

// Qt options whose value may be joined with "=".
constexpr std::array JoinedQtOptions{std::string_view{"-style="}, std::string_view{"-stylesheet="},
                                     std::string_view{"-qmljsdebugger="}};

const QtOption *FindQtOption(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  const auto found = std::find_if(QtOptions.begin(), QtOptions.end(),
                                  [argument](const QtOption &o) { return o.name == argument; });
  return found == QtOptions.end() ? nullptr : &*found;
}

bool IsJoinedQtOption(std::string_view argument) {
  if (argument.starts_with("--")) argument.remove_prefix(1);
  return std::any_of(JoinedQtOptions.begin(), JoinedQtOptions.end(),
                     [argument](std::string_view prefix) { return argument.starts_with(prefix); });
}

StartRequest Refuse(std::string error) { return {StartAction::Refuse, std::move(error)}; }

}  // namespace

StartRequest ReadCommandLine(std::span<const char *const> arguments) {
  bool help = false;
  bool version = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i] ? arguments[i] : "";
    if (argument == "-h" || argument == "--help" || argument == "-?") {
      help = true;
    } else if (argument == "-v" || argument == "--version") {
      version = true;
    } else if (const QtOption *option = FindQtOption(argument)) {
      if (option->takesValue && ++i >= arguments.size())
        return Refuse("option '" + std::string(argument) + "' needs a value");
    } else if (IsJoinedQtOption(argument)) {
      continue;
    } else if (argument.starts_with('-')) {
      return Refuse("unknown option '" + std::string(argument) + "'");
    } else {
      return Refuse("unexpected argument '" + std::string(argument) + "'");
    }
  }
  if (help) return {StartAction::PrintHelp, {}};
  if (version) return {StartAction::PrintVersion, {}};
  return {};
}

std::string UsageText() {
  return std::string("Usage: ") + ProgramName +
         " [options]\n"
         "Writes the start-up parameters of the KESTRAN modulator to a USB stick.\n"
         "\n"
         "Options:\n"
         "  -h, --help      Show this help and exit.\n"
         "  -v, --version   Show the version and exit.\n"
         "\n"
         "Qt's own options, such as -platform NAME and -style NAME, are accepted too.\n";
}

std::string VersionText() { return std::string(ProgramName) + " " + ProgramVersion + "\n"; }

}  // namespace kestran
