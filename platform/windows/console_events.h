#pragma once

#include <windows.h>

#include <string>

// The one console control handler on Windows, which both ways of holding the
// end events share (end_signals.cpp, end_signal_notice.cpp). Ctrl+C and
// Ctrl+Break are noted and answered as handled; closing the console window,
// logging off and shutting down give the program only a few seconds, which
// the handler spends waiting for deliver(). One holder at a time per program.
namespace kestran::console_events {

// From now on the handler notes the first event and, when `wake` is an
// event, sets it.
void hold(HANDLE wake);
// Stops holding, and lets a handler that waits go on.
void restore();
// The first event's name ("Ctrl+C", "Ctrl+Break", "the console's closing"),
// empty when none arrived since hold().
std::string arrived();
// Ends the program as the first event would have: Ctrl+C's status, or the
// handler let go so that Windows ends it. Returns when none arrived.
void deliver();

}  // namespace kestran::console_events
