// Mount facts on macOS and the BSDs, from statfs: the file system's type
// ("msdos", "exfat", "ntfs", "apfs", "ufs"; the FAT version is not told) and
// the folder it is mounted at. statfs tells no label and no serial number of
// the volume (its f_fsid is the kernel's number for the mount), so none is
// given.
#include "platform/mount_facts.h"

#include <sys/mount.h>
#include <sys/param.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace kestran {
namespace {

// File systems that show the kernel's or the devices' state as files.
constexpr std::array<std::string_view, 5> VirtualTypes{"devfs", "autofs", "fdesc", "procfs",
                                                       "linprocfs"};

// The mount points a running system has of its own (macOS keeps its data,
// virtual memory and start-up volumes under /System/Volumes).
constexpr std::array<std::string_view, 6> SystemMountPoints{"/",    "/home", "/usr",
                                                            "/var", "/tmp",  "/private/var/vm"};

}  // namespace

MountFacts mountFactsOf(const std::filesystem::path &root) {
  MountFacts facts;
  struct statfs status {};
  if (::statfs(root.c_str(), &status) != 0) return facts;
  facts.type = status.f_fstypename;
  // A disk's file system names its device ("/dev/disk4s1", "/dev/da0s1");
  // tmpfs, a network share or a FUSE program's own names something else.
  const std::string_view source = status.f_mntfromname;
  facts.format = {facts.type, {}, source.rfind("/dev/", 0) == 0};
  const std::string_view point = status.f_mntonname;
  facts.virtualFileSystem =
      std::find(VirtualTypes.begin(), VirtualTypes.end(), facts.type) != VirtualTypes.end();
  facts.systemMount = (status.f_flags & MNT_ROOTFS) != 0 ||
                      point.rfind("/System/Volumes/", 0) == 0 ||
                      std::find(SystemMountPoints.begin(), SystemMountPoints.end(), point) !=
                          SystemMountPoints.end();
  return facts;
}

// macOS mounts every drive in /Volumes; the other BSDs have no such folder.
}  // namespace kestran
