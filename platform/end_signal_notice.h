#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kestran {

// For a program with an event loop: while it lives, the signals by which a
// user or the system asks the program to end (interrupt, terminate and
// hang-up; on Windows Ctrl+C, Ctrl+Break and the console window closing)
// do not end it but are told to `onArrival`, on the thread that made this
// object, through that thread's event loop: the handler itself only notes
// the signal. One at a time per program.
class EndSignalNotice {
 public:
  explicit EndSignalNotice(std::function<void()> onArrival);
  // Stops holding. A signal that arrived is not delivered: see deliver().
  ~EndSignalNotice();
  EndSignalNotice(const EndSignalNotice &) = delete;
  EndSignalNotice &operator=(const EndSignalNotice &) = delete;

  // The name of the first signal that arrived ("SIGTERM", "Ctrl+C"), empty
  // when none did.
  std::string arrived() const;
  // Ends the program as the first signal would have ended it (on POSIX
  // systems by that signal, so that the shell sees its usual status, 128
  // and its number); returns when none arrived.
  void deliver();

  struct Watch;  // each system's own: the handler's wake-up and its notifier

 private:
  std::unique_ptr<Watch> watch_;
};

}  // namespace kestran
