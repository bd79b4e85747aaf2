// Held signals on POSIX systems: a handler that only notes the signal.
#include "platform/end_signals.h"

#include "platform/posix/end_signal_handler.h"

namespace kestran {

EndSignalsHeld::EndSignalsHeld() { end_signal_handler::hold(-1); }

EndSignalsHeld::~EndSignalsHeld() { end_signal_handler::restore(); }

std::string EndSignalsHeld::arrived() const {
  return end_signal_handler::nameOf(end_signal_handler::first());
}

void EndSignalsHeld::deliver() { end_signal_handler::deliver(); }

}  // namespace kestran
