// Held signals on POSIX systems: a handler that only notes the signal, and
// a pipe it writes a byte into, so that a wait in poll() wakes at once.
#include "platform/end_signals.h"

#include "platform/posix/end_signal_handler.h"
#include "platform/posix/end_signal_wake.h"

#include <array>
#include <fcntl.h>
#include <unistd.h>

namespace kestran {
namespace {

// The wake pipe while signals are held: read end, write end.
std::array<int, 2> wake{-1, -1};

void closeWake() {
  for (int &end : wake) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace

EndSignalsHeld::EndSignalsHeld() {
  // Non-blocking: the handler never waits on a full pipe. (macOS has no pipe2.)
  if (::pipe(wake.data()) == 0) {
    for (const int end : wake) {
      ::fcntl(end, F_SETFD, FD_CLOEXEC);
      ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
    }
  } else {
    wake = {-1, -1};
  }
  end_signal_handler::hold(wake[1]);
}

EndSignalsHeld::~EndSignalsHeld() {
  end_signal_handler::restore();
  closeWake();
}

int endSignalWakeDescriptor() { return wake[0]; }

std::string EndSignalsHeld::arrived() const {
  return end_signal_handler::nameOf(end_signal_handler::first());
}

void EndSignalsHeld::deliver() { end_signal_handler::deliver(); }

}  // namespace kestran
