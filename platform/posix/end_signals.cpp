// Held signals on POSIX systems: a handler that only notes the signal.
#include "platform/end_signals.h"

#include <array>
#include <csignal>

namespace kestran {
namespace {

constexpr std::array<int, 3> EndSignals{SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t arrivedSignal = 0;
std::array<struct sigaction, EndSignals.size()> previous{};

extern "C" void noteEndSignal(int signal) {
  if (arrivedSignal == 0) arrivedSignal = signal;
}

void restorePrevious() {
  for (std::size_t i = 0; i < EndSignals.size(); ++i)
    ::sigaction(EndSignals[i], &previous[i], nullptr);
}

}  // namespace

EndSignalsHeld::EndSignalsHeld() {
  arrivedSignal = 0;
  struct sigaction held {};
  held.sa_handler = noteEndSignal;
  sigemptyset(&held.sa_mask);
  // Calls in progress go on rather than fail with EINTR.
  held.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < EndSignals.size(); ++i)
    ::sigaction(EndSignals[i], &held, &previous[i]);
}

EndSignalsHeld::~EndSignalsHeld() { restorePrevious(); }

std::string EndSignalsHeld::arrived() const {
  switch (arrivedSignal) {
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

void EndSignalsHeld::deliver() {
  const int signal = arrivedSignal;
  restorePrevious();
  if (signal == 0) return;
  // The signal's own default action ends the program, with the status a
  // shell reports for it (130 for SIGINT, ...).
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace kestran
