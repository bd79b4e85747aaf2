// Held console events on Windows (console_events.h): the handler notes them,
// sets an event that a wait can end on, and the console's closing waits for
// the set to end.
#include "platform/end_signals.h"

#include "platform/windows/console_events.h"
#include "platform/windows/end_signal_wake.h"

namespace kestran {
namespace {

HANDLE wake = nullptr;

}  // namespace

EndSignalsHeld::EndSignalsHeld() {
  wake = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  console_events::hold(wake);
}

EndSignalsHeld::~EndSignalsHeld() {
  console_events::restore();
  if (wake) CloseHandle(wake);
  wake = nullptr;
}

HANDLE endSignalWakeEvent() { return wake; }

std::string EndSignalsHeld::arrived() const { return console_events::arrived(); }

void EndSignalsHeld::deliver() { console_events::deliver(); }

}  // namespace kestran
