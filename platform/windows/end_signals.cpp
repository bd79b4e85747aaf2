// Held console events on Windows (console_events.h): the handler notes them,
// and the console's closing waits for the set to end.
#include "platform/end_signals.h"

#include "platform/windows/console_events.h"

namespace kestran {

EndSignalsHeld::EndSignalsHeld() { console_events::hold(nullptr); }

EndSignalsHeld::~EndSignalsHeld() { console_events::restore(); }

std::string EndSignalsHeld::arrived() const { return console_events::arrived(); }

void EndSignalsHeld::deliver() { console_events::deliver(); }

}  // namespace kestran
