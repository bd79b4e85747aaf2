#pragma once

#include "platform/eject_outcome.h"

#include <filesystem>

namespace kestran {

// Whether the drive whose file system is mounted at `root` (a mount point, or
// a drive root such as "E:\") is one this program can eject: a UDisks block
// device on Linux, a removable or USB disk on Windows, never on macOS. Asks
// the system, so it may take a moment; never throws.
bool canEjectDriveHolding(const std::filesystem::path &root);

// Ejects that drive the way the desktop's own "eject" does: on Linux through
// UDisks (unmount the file system, then power the drive off when it can be);
// on Windows by locking and dismounting the volume, then asking the
// configuration manager to eject the disk. Blocks until the system answers
// (a slow stick may take seconds to flush), so a window calls it off its own
// thread. Never throws.
EjectOutcome ejectDriveHolding(const std::filesystem::path &root);

}  // namespace kestran
