#pragma once

#include <string>

namespace kestran {

// Holds back, while it lives, the signals by which a user or the system asks
// the program to end (interrupt, terminate and hang-up; on Windows Ctrl+C,
// Ctrl+Break and the console window closing), so that a set of files being
// written is never cut in half. One at a time per program.
class EndSignalsHeld {
 public:
  EndSignalsHeld();
  // Stops holding. A signal that arrived is not delivered: see deliver().
  ~EndSignalsHeld();
  EndSignalsHeld(const EndSignalsHeld &) = delete;
  EndSignalsHeld &operator=(const EndSignalsHeld &) = delete;

  // The name of the first signal that arrived while held ("SIGTERM",
  // "Ctrl+C"), empty when none did. Safe to ask from any thread.
  std::string arrived() const;
  // Ends the program as the held signal would have ended it (on POSIX
  // systems by that signal, so the shell sees its usual status); returns
  // when none arrived.
  void deliver();
};

}  // namespace kestran
