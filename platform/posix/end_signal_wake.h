#pragma once

namespace kestran {

// The read end of a pipe that gets a byte for every end signal that arrives
// while EndSignalsHeld holds them, so that a wait in poll() ends at once
// whichever thread the signal interrupted; -1 while none are held.
int endSignalWakeDescriptor();

}  // namespace kestran
