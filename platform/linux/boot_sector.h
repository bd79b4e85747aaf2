#pragma once

#include "platform/mount_facts.h"

#include <optional>
#include <sys/types.h>

namespace kestran {

// What the first sector of a block device says of its file system, where
// the device can be read (root, or the disk group): the last word when
// neither UDisks nor udev has probed it (a FUSE driver's device, a system
// without udevd).
struct BootSector {
  FileSystemFormat format;  // as udev names it: "vfat" with "FAT32" or "FAT16", "exfat", "ntfs"
  VolumeIdentity identity;  // the serial; the label where the sector holds it (FAT)
};

std::optional<BootSector> readBootSector(dev_t device);

}  // namespace kestran
