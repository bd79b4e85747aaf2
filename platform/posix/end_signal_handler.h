#pragma once

#include <string>

// The one handler of the end signals (interrupt, terminate, hang-up) on
// POSIX systems, which both ways of holding them share (end_signals.cpp,
// end_signal_notice.cpp). One holder at a time per program.
namespace kestran::end_signal_handler {

// From now on the handler notes the first end signal and, when `wakeFd` is a
// descriptor, writes a byte into it; calls in progress go on (SA_RESTART).
void hold(int wakeFd);
// The handlers from before hold() again.
void restore();
// The first signal that arrived since hold(), 0 for none.
int first();
// "SIGINT", "SIGTERM", "SIGHUP"; empty for 0.
std::string nameOf(int signal);
// Restores, then ends the program by the first signal with its default
// action (so a shell sees 128 and its number); returns when none arrived.
void deliver();

}  // namespace kestran::end_signal_handler
