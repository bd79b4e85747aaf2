// Systems where the program does not eject drives itself (macOS: Finder and
// diskutil do it); the window then offers no Eject link.
#include "platform/drive_eject.h"

namespace kestran {

bool canEjectDriveHolding(const std::filesystem::path &) { return false; }

EjectOutcome ejectDriveHolding(const std::filesystem::path &) {
  return {EjectResult::Unsupported, "ejecting drives is not supported on this system"};
}

}  // namespace kestran
