#pragma once

#include <windows.h>

namespace kestran {

// An event set when a console event arrives while EndSignalsHeld holds them,
// so that a wait ends at once; null while none are held.
HANDLE endSignalWakeEvent();

}  // namespace kestran
