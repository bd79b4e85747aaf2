#pragma once

#include "platform/linux/mount_table.h"
#include "platform/mount_facts.h"

namespace kestran {

// The format of the file system of `entry`, asked in the order the system
// knows it best: UDisks, then the udev database for its device, then the
// mount table's own type.
FileSystemFormat formatOfMount(const MountEntry &entry);

}  // namespace kestran
