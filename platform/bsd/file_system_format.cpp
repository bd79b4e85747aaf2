// A file system's format on macOS and the BSDs: statfs names its type
// ("msdos", "exfat", "ntfs", "apfs", "ufs"); the FAT version is not told.
#include "platform/file_system_format.h"

#include <sys/mount.h>
#include <sys/param.h>

namespace kestran {

FileSystemFormat fileSystemFormatOf(const std::filesystem::path &root) {
  struct statfs status {};
  if (::statfs(root.c_str(), &status) != 0) return {};
  return {status.f_fstypename, {}};
}

}  // namespace kestran
