// The kernel's table of this process's mounts, /proc/self/mountinfo, and
// the pieces the tables of mounts share.
#include "platform/linux/mount_table.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <system_error>

namespace kestran {
namespace {

template <typename Number>
bool readNumber(std::string_view text, Number &number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string unescapedMountField(std::string_view field) {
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

std::string_view nextField(std::string_view &line) {
  const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
  line.remove_prefix(start);
  const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
  const std::string_view field = line.substr(0, end);
  line.remove_prefix(end);
  return field;
}

std::vector<std::string> linesOf(const char *path) {
  std::ifstream table(path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(table, line)) lines.push_back(std::move(line));
  return lines;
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
    const std::string_view source = nextField(line);
    const std::size_t colon = device.find(':');
    if (type.empty() || colon == std::string_view::npos || !readNumber(id, entry.id) ||
        !readNumber(device.substr(0, colon), entry.major) ||
        !readNumber(device.substr(colon + 1), entry.minor))
      continue;
    entry.mountPoint = unescapedMountField(mountPoint);
    entry.type = std::string(type);
    entry.source = unescapedMountField(source);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::optional<MountEntry> mountEntryOf(const std::filesystem::path &root,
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

}  // namespace kestran
