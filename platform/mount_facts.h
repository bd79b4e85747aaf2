#pragma once

#include <filesystem>
#include <string>

namespace kestran {

// A file system's format as the running system names it: its type ("vfat",
// "exfat", "ntfs", "tmpfs" on Linux; "msdos", "exfat", "apfs" on macOS;
// "FAT32", "exFAT", "NTFS" on Windows) and, where the system tells it, the
// version within that type ("FAT32", "FAT16" for a vfat file system).
// And whether the file system lies on a device of its own (a disk, a stick,
// a card, a loop device over an image), as a stick's always does, rather than
// in memory (tmpfs) or in a program (a FUSE file system served from a folder
// or a file): only a file system on a device can be a stick at all.
struct FileSystemFormat {
  std::string type;     // empty when the system could not tell
  std::string version;  // empty when the system tells none
  bool onDevice = false;
};

// How a technician knows a stick apart from the others: the label its file
// system carries ("RACK 5") and the file system's serial number as the
// system writes it ("1A2B-3C4D" for a FAT32 or exFAT stick, as Windows' vol
// and Linux's blkid show it). Either is empty where the system tells none.
struct VolumeIdentity {
  std::string label;
  std::string serial;
};

// What the running system says of the file system mounted at a drive root.
struct MountFacts {
  // A view of the kernel or of the system's devices (proc, sysfs, devtmpfs,
  // cgroup, ...), no disk at all: nothing is ever saved there.
  bool virtualFileSystem = false;
  // One of the running system's own mount points (/, /boot, /home, /usr,
  // /var, /tmp, /run, /dev/shm, /run/user/N, those the system mounts at
  // start-up) rather than a stick plugged in: saving there is asked first.
  bool systemMount = false;
  // The file system's type as the system names it ("devtmpfs"), for
  // messages; empty when unknown.
  std::string type;
  // Its format, asked of the system: on Windows the volume itself; on Linux
  // UDisks, then the udev database, then the mount table; on macOS and the
  // BSDs statfs. Empty where none of them could tell.
  FileSystemFormat format;
  // Its label and serial number, asked where the format is: on Windows the
  // volume itself, on Linux UDisks, then the udev database. The mount table
  // and the statfs of macOS and the BSDs tell neither.
  VolumeIdentity volume;
};

// The facts of the file system whose mount point is `root` (a root found by
// HeldRoot), from one look at the system's table of mounts. Nothing is
// known, and all is false, where the system cannot tell; on Windows the
// system disk is found by its drive instead (systemDiskFolders in
// platform/drive_folders.h).
MountFacts mountFactsOf(const std::filesystem::path &root);

}  // namespace kestran
