#pragma once

#include <filesystem>
#include <string>

namespace kestran {

// A file system's format as the running system names it: its type ("vfat",
// "exfat", "ntfs", "tmpfs" on Linux; "msdos", "exfat", "apfs" on macOS;
// "FAT32", "exFAT", "NTFS" on Windows) and, where the system tells it, the
// version within that type ("FAT32", "FAT16" for a vfat file system).
struct FileSystemFormat {
  std::string type;     // empty when the system could not tell
  std::string version;  // empty when the system tells none
};

// The format of the file system whose root is `root` (a root HeldRoot holds),
// asked of the system: on Windows the volume itself; on Linux UDisks, then
// the udev database, then the mount table; on macOS and the BSDs statfs.
// Empty where none of them could tell: not knowing is no reason to stop a
// save. Each system's way lives in platform/<system>/file_system_format.cpp.
FileSystemFormat fileSystemFormatOf(const std::filesystem::path &root);

}  // namespace kestran
