#pragma once

#include "platform/linux/mount_table.h"
#include "platform/mount_facts.h"

namespace kestran {

// What the system's probe of a mounted file system's device tells.
struct MountProbe {
  FileSystemFormat format;
  VolumeIdentity volume;
};

// The format, label and serial number of the file system of `entry`, asked in
// the order the system knows them best: UDisks, then the udev database for
// its device; then, for the format alone, the mount table's own type.
MountProbe probeOfMount(const MountEntry &entry);

}  // namespace kestran
