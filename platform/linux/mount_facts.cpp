// Mount facts on Linux, from the kernel's table of this process's mounts
// (/proc/self/mountinfo) and the table of mounts made at start-up (/etc/fstab).
#include "platform/mounts.h"
#include "platform/posix/drive_folders.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// The kernel writes blanks, tabs, line breaks and backslashes in a path as
// octal escapes ("\040").
std::string unescaped(std::string_view field) {
  const auto octal = [](char c) { return c >= '0' && c <= '7'; };
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && field.size() - i > 3 && octal(field[i + 1]) && octal(field[i + 2]) &&
        octal(field[i + 3])) {
      text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                (field[i + 3] - '0'));
      i += 3;
      continue;
    }
    text += field[i];
  }
  return text;
}

struct MountEntry {
  std::uint64_t id = 0;
  unsigned major = 0;
  unsigned minor = 0;
  std::string mountPoint;
  std::string type;
};

// Takes the next blank-separated field off the front of `line`; empty at
// the end. The tables are read on every save: splitting in place costs a
// fraction of a stream per line.
std::string_view nextField(std::string_view &line) {
  const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
  line.remove_prefix(start);
  const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end);
  return field;
}

// The lines of a table file, read whole.
std::vector<std::string> linesOf(const char *path) {
  std::ifstream table(path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(table, line)) lines.push_back(std::move(line));
  return lines;
}

template <typename Number>
bool readNumber(std::string_view text, Number &number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

std::vector<MountEntry> readMountInfo() {
  std::vector<MountEntry> entries;
  for (const std::string &text : linesOf("/proc/self/mountinfo")) {
    // id parent major:minor root mount-point options [optional fields] - type source options
    std::string_view line = text;
    MountEntry entry;
    const std::string_view id = nextField(line);
    nextField(line);  // the parent
    const std::string_view device = nextField(line);
    nextField(line);  // the root within its file system
    const std::string_view mountPoint = nextField(line);
    std::string_view field = nextField(line);  // the mount's options
    while (!field.empty() && field != "-") field = nextField(line);
    const std::string_view type = nextField(line);
    const std::size_t colon = device.find(':');
    if (type.empty() || colon == std::string_view::npos || !readNumber(id, entry.id) ||
        !readNumber(device.substr(0, colon), entry.major) ||
        !readNumber(device.substr(colon + 1), entry.minor))
      continue;
    entry.mountPoint = unescaped(mountPoint);
    entry.type = std::string(type);
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The mount points /etc/fstab has the system mount at start-up.
bool mountedAtStartUp(const std::string &mountPoint) {
  for (const std::string &text : linesOf("/etc/fstab")) {
    std::string_view line = text;
    const std::string_view source = nextField(line);
    const std::string_view point = nextField(line);
    const std::string_view type = nextField(line);
    if (type.empty() || source.front() == '#') continue;
    const std::string options = "," + std::string(nextField(line)) + ",";
    if (options.find(",noauto,") != std::string::npos) continue;
    if (unescaped(point) == mountPoint) return true;
  }
  return false;
}

// The entry of the mount at `root`: the one statx names, else the last one
// mounted at that folder on the same device (the one on top).
std::optional<MountEntry> entryOf(const std::filesystem::path &root,
                                  const std::vector<MountEntry> &entries) {
#ifdef STATX_MNT_ID
  constexpr unsigned Wanted = STATX_BASIC_STATS | STATX_MNT_ID;
#else
  constexpr unsigned Wanted = STATX_BASIC_STATS;
#endif
  struct statx status {};
  if (::statx(AT_FDCWD, root.c_str(), 0, Wanted, &status) != 0) return std::nullopt;
#ifdef STATX_MNT_ID
  if ((status.stx_mask & STATX_MNT_ID) != 0) {
    for (const MountEntry &entry : entries)
      if (entry.id == status.stx_mnt_id) return entry;
  }
#endif
  std::error_code failed;
  const std::string canonical = std::filesystem::canonical(root, failed).string();
  if (failed) return std::nullopt;
  std::optional<MountEntry> found;
  for (const MountEntry &entry : entries)
    if (entry.mountPoint == canonical && entry.major == status.stx_dev_major &&
        entry.minor == status.stx_dev_minor)
      found = entry;
  return found;
}

}  // namespace

MountFacts mountFactsOf(const std::filesystem::path &root) {
  MountFacts facts;
  const std::optional<MountEntry> entry = entryOf(root, readMountInfo());
  if (!entry) return facts;
  facts.type = entry->type;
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

// Linux mounts drives under /media and /run/media only.
std::vector<std::filesystem::path> systemMountContainerFolders() { return {}; }

}  // namespace kestran
