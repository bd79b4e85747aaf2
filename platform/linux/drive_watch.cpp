// The drives on Linux: the mounts within the drives' folders, from the
// kernel's table of this process's mounts, which the kernel marks for poll()
// each time a mount comes or goes.
#include "platform/drive_watch.h"
#include "platform/linux/mount_table.h"
#include "platform/posix/drive_mounts.h"
#include "platform/posix/end_signal_wake.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace kestran {

struct DriveWatch::Hold {
  int table = -1;
};

namespace {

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
  std::vector<std::string> points;
  for (const MountEntry &entry : readMountInfo()) points.push_back(entry.mountPoint);
  return drivesAmong(points, driveFolderPaths());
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
