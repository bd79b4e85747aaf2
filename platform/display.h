#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestran {

// Why the window system Qt is asked for cannot be reached, such as
// "DISPLAY and WAYLAND_DISPLAY are unset"; nothing where it may be reached.
// `platforms` is what Qt is asked for: the -platform argument, else
// QT_QPA_PLATFORM (names separated by ";", each tried in turn, each maybe
// with ":arguments"); empty for Qt's default. Asked before the application
// object exists, since Qt ends the program with an abort when it cannot
// reach its window system. Only a window system known to need a server
// that is surely not there gives a reason: on Linux and the BSDs, X11
// (xcb) without DISPLAY and Wayland without WAYLAND_DISPLAY or its default
// socket. The platforms that draw without a server (offscreen, minimal,
// vnc, eglfs, linuxfb) and the window systems of Windows and macOS, which
// the desktop session is, are never stopped here.
std::optional<std::string> unreachableWindowSystem(std::string_view platforms);

}  // namespace kestran
