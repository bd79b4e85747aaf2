#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestran {

// One line of the kernel's table of this process's mounts
// (/proc/self/mountinfo).
struct MountEntry {
  std::uint64_t id = 0;
  // The device the kernel gives the mounted file system: a block device's
  // number for a disk file system (and FUSE's fuseblk), 0:N for one that has
  // no device of its own (tmpfs, plain FUSE).
  unsigned major = 0;
  unsigned minor = 0;
  std::string mountPoint;
  std::string type;    // "vfat", "ext4", "fuseblk", "fuse.fusefat", ...
  std::string source;  // what was mounted as its driver names it ("/dev/sdb1")
};

std::vector<MountEntry> readMountInfo();

// The entry of the mount at `root`: the one statx names, else the last one
// mounted at that folder on the same device (the one on top).
std::optional<MountEntry> mountEntryOf(const std::filesystem::path &root,
                                       const std::vector<MountEntry> &entries);

// A path field of the kernel's tables, its blanks, tabs, line breaks and
// backslashes written as octal escapes ("\040"), as the path itself.
std::string unescapedMountField(std::string_view field);

// Takes the next blank-separated field off the front of `line`; empty at
// the end. The tables are read on every save: splitting in place costs a
// fraction of a stream per line.
std::string_view nextField(std::string_view &line);

// The lines of a table file, read whole.
std::vector<std::string> linesOf(const char *path);

}  // namespace kestran
