// Mount facts on Linux, from the kernel's table of this process's mounts
// (/proc/self/mountinfo) and the table of mounts made at start-up (/etc/fstab).
#include "platform/mount_facts.h"
#include "platform/linux/mount_format.h"
#include "platform/linux/mount_table.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace kestran {
namespace {

// File systems that show the kernel's or the devices' state as files.
constexpr std::array<std::string_view, 22> VirtualTypes{
    "proc",     "sysfs",     "devtmpfs",   "devpts",    "cgroup",      "cgroup2",
    "debugfs",  "tracefs",   "securityfs", "pstore",    "bpf",         "configfs",
    "efivarfs", "fusectl",   "mqueue",     "hugetlbfs", "binfmt_misc", "autofs",
    "nsfs",     "selinuxfs", "rpc_pipefs", "nfsd"};

// Trees that belong to the kernel whatever is mounted in them (a tmpfs at
// /sys/fs/cgroup, say).
constexpr std::array<std::string_view, 2> KernelTrees{"/proc", "/sys"};

// The mount points a running system has of its own.
constexpr std::array<std::string_view, 21> SystemMountPoints{
    "/",          "/boot", "/boot/efi", "/efi",      "/home",    "/root",    "/usr",
    "/usr/local", "/opt",  "/srv",      "/var",      "/var/tmp", "/var/log", "/var/lib",
    "/var/cache", "/tmp",  "/run",      "/run/lock", "/run/shm", "/dev/shm", "/nix"};

bool isAtOrBelow(std::string_view path, std::string_view tree) {
  return path == tree || (path.size() > tree.size() && path.substr(0, tree.size()) == tree &&
                          path[tree.size()] == '/');
}

// The mount points /etc/fstab has the system mount at start-up.
bool mountedAtStartUp(const std::string &mountPoint) {
  for (const std::string &text : linesOf("/etc/fstab")) {
    std::string_view line = text;
    const std::string_view source = nextField(line);
    const std::string_view point = nextField(line);
    const std::string_view type = nextField(line);
    if (type.empty() || source.front() == '#') continue;
    // Appended, not "," + string: GCC 12 at -O2 warns falsely on that form.
    std::string options(1, ',');
    options.append(nextField(line)).append(1, ',');
    if (options.find(",noauto,") != std::string::npos) continue;
    if (unescapedMountField(point) == mountPoint) return true;
  }
  return false;
}

}  // namespace

MountFacts mountFactsOf(const std::filesystem::path &root) {
  MountFacts facts;
  const std::optional<MountEntry> entry = mountEntryOf(root, readMountInfo());
  if (!entry) return facts;
  facts.type = entry->type;
  const MountProbe probe = probeOfMount(*entry);
  facts.format = probe.format;
  facts.volume = probe.volume;
  const std::string &point = entry->mountPoint;
  facts.virtualFileSystem =
      std::find(VirtualTypes.begin(), VirtualTypes.end(), entry->type) != VirtualTypes.end() ||
      std::any_of(KernelTrees.begin(), KernelTrees.end(),
                  [&](std::string_view tree) { return isAtOrBelow(point, tree); });
  // /run/user/N: each user's own runtime folder.
  const bool userRuntime =
      point.rfind("/run/user/", 0) == 0 && point.size() > 10 &&
      std::all_of(point.begin() + 10, point.end(), [](char c) { return c >= '0' && c <= '9'; });
  facts.systemMount = std::find(SystemMountPoints.begin(), SystemMountPoints.end(), point) !=
                          SystemMountPoints.end() ||
                      userRuntime || mountedAtStartUp(point);
  return facts;
}

}  // namespace kestran
