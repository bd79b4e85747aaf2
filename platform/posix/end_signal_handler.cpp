#include "platform/posix/end_signal_handler.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace kestran::end_signal_handler {
namespace {

constexpr std::array<int, 3> EndSignals{SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t arrivedSignal = 0;
volatile std::sig_atomic_t wakeDescriptor = -1;
std::array<struct sigaction, EndSignals.size()> previous{};
bool holding = false;

// Only what a handler may do: note, and write() one byte.
extern "C" void noteEndSignal(int signal) {
  const int savedErrno = errno;
  if (arrivedSignal == 0) arrivedSignal = signal;
  if (wakeDescriptor >= 0) {
    const char byte = 1;
    // Nothing to do if it fails: a full pipe already holds a wake-up. Kept
    // in a name, since a cast to void does not quiet glibc's
    // warn_unused_result, which the package's hardened build turns on.
    [[maybe_unused]] const ssize_t written = ::write(wakeDescriptor, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

void hold(int wakeFd) {
  arrivedSignal = 0;
  wakeDescriptor = wakeFd;
  struct sigaction held {};
  held.sa_handler = noteEndSignal;
  sigemptyset(&held.sa_mask);
  held.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < EndSignals.size(); ++i)
    ::sigaction(EndSignals[i], &held, &previous[i]);
  holding = true;
}

void restore() {
  if (!holding) return;
  holding = false;
  for (std::size_t i = 0; i < EndSignals.size(); ++i)
    ::sigaction(EndSignals[i], &previous[i], nullptr);
  wakeDescriptor = -1;
}

int first() { return arrivedSignal; }

std::string nameOf(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return {};
  }
}

void deliver() {
  const int signal = arrivedSignal;
  restore();
  if (signal == 0) return;
  // The signal's own default action ends the program, with the status a
  // shell reports for it (130 for SIGINT, ...).
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace kestran::end_signal_handler
