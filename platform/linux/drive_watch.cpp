// The drives on Linux: the mounts within the drives' folders, from the
// kernel's table of this process's mounts, which the kernel marks for poll()
// each time a mount comes or goes.
#include "platform/drive_watch.h"
#include "platform/drive_folders.h"
#include "platform/linux/mount_table.h"
#include "platform/posix/end_signal_wake.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace kestran {

struct DriveWatch::Hold {
  int table = -1;
};

namespace {

// The drives' folders as the kernel lists mount points: without links.
std::vector<std::string> containerPaths() {
  std::vector<std::string> paths;
  for (const std::filesystem::path &folder : mountContainerFolders()) {
    std::error_code failed;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, failed);
    if (!failed) paths.push_back(canonical.string());
  }
  return paths;
}

bool isBelow(std::string_view path, std::string_view folder) {
  if (folder == "/") return path.size() > 1;
  return path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/';
}

void drain(int descriptor) {
  char bytes[64];
  while (::read(descriptor, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

DriveWatch::DriveWatch() : hold_(std::make_unique<Hold>()) {
  hold_->table = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
}

DriveWatch::~DriveWatch() {
  if (hold_->table >= 0) ::close(hold_->table);
}

std::vector<std::filesystem::path> DriveWatch::drives() const {
  const std::vector<std::string> containers = containerPaths();
  std::vector<std::filesystem::path> roots;
  for (const MountEntry &entry : readMountInfo()) {
    const std::string &point = entry.mountPoint;
    if (std::find(containers.begin(), containers.end(), point) != containers.end()) continue;
    if (std::none_of(containers.begin(), containers.end(),
                     [&](const std::string &folder) { return isBelow(point, folder); }))
      continue;
    // A folder mounted over again holds one drive, the one on top.
    const auto same = std::find(roots.begin(), roots.end(), std::filesystem::path(point));
    if (same != roots.end()) roots.erase(same);
    roots.emplace_back(point);
  }
  return roots;
}

DriveWatch::Wake DriveWatch::wait(std::chrono::milliseconds timeout) {
  pollfd watched[2]{{hold_->table, POLLPRI, 0}, {endSignalWakeDescriptor(), POLLIN, 0}};
  const int limit = timeout.count() < 0 ? -1 : static_cast<int>(timeout.count());
  const int ready = ::poll(watched, 2, limit);
  if (ready < 0) {
    // A signal that the wake pipe does not carry (none is held): look again.
    return errno == EINTR ? Wake::Changed : Wake::TimedOut;
  }
  if ((watched[1].revents & POLLIN) != 0) {
    drain(watched[1].fd);
    return Wake::EndSignal;
  }
  if ((watched[0].revents & (POLLPRI | POLLERR)) != 0) return Wake::Changed;
  return Wake::TimedOut;
}

}  // namespace kestran
