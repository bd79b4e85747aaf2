// The drives on macOS and the BSDs: the mounts within the drives' folders
// (/Volumes on macOS), from getmntinfo. kqueue wakes the wait: for a mount or
// an unmount where the system tells it (EVFILT_FS: macOS, FreeBSD), and for a
// change in each drives' folder, where a mount point is made or removed.
#include "platform/drive_watch.h"
#include "platform/posix/drive_mounts.h"
#include "platform/posix/end_signal_wake.h"

#include <sys/types.h>
#include <sys/event.h>
#include <sys/mount.h>
#include <sys/param.h>
#include <sys/time.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kestran {

struct DriveWatch::Hold {
  int queue = -1;
  std::vector<int> folders;  // open drives' folders, watched for changes
};

DriveWatch::DriveWatch() : hold_(std::make_unique<Hold>()) {
  hold_->queue = ::kqueue();
  if (hold_->queue < 0) return;
  std::vector<struct kevent> changes;
  for (const std::string &folder : driveFolderPaths()) {
#ifdef O_EVTONLY
    const int descriptor = ::open(folder.c_str(), O_EVTONLY | O_CLOEXEC);
#else
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (descriptor < 0) continue;
    hold_->folders.push_back(descriptor);
    struct kevent change {};
    EV_SET(&change, descriptor, EVFILT_VNODE, EV_ADD | EV_CLEAR, NOTE_WRITE | NOTE_LINK, 0,
           nullptr);
    changes.push_back(change);
  }
#ifdef EVFILT_FS
  struct kevent mounts {};
  EV_SET(&mounts, 0, EVFILT_FS, EV_ADD | EV_CLEAR, 0, 0, nullptr);
  changes.push_back(mounts);
#endif
  ::kevent(hold_->queue, changes.data(), static_cast<int>(changes.size()), nullptr, 0, nullptr);
}

DriveWatch::~DriveWatch() {
  for (const int descriptor : hold_->folders) ::close(descriptor);
  if (hold_->queue >= 0) ::close(hold_->queue);
}

std::vector<std::filesystem::path> DriveWatch::drives() const {
  std::vector<std::string> points;
  struct statfs *mounts = nullptr;
  const int count = ::getmntinfo(&mounts, MNT_NOWAIT);
  for (int i = 0; i < count; ++i) points.emplace_back(mounts[i].f_mntonname);
  return drivesAmong(points, driveFolderPaths());
}

DriveWatch::Wake DriveWatch::wait(std::chrono::milliseconds timeout) {
  const int wake = endSignalWakeDescriptor();
  if (wake >= 0) {
    struct kevent change {};
    EV_SET(&change, wake, EVFILT_READ, EV_ADD | EV_CLEAR, 0, 0, nullptr);
    ::kevent(hold_->queue, &change, 1, nullptr, 0, nullptr);
  }
  timespec limit{static_cast<time_t>(timeout.count() / 1000),
                 static_cast<long>(timeout.count() % 1000) * 1'000'000};
  struct kevent event {};
  const int ready =
      ::kevent(hold_->queue, nullptr, 0, &event, 1, timeout.count() < 0 ? nullptr : &limit);
  if (ready < 0) return Wake::Changed;  // interrupted: look again
  if (ready == 0) return Wake::TimedOut;
  if (wake >= 0 && event.filter == EVFILT_READ && static_cast<int>(event.ident) == wake) {
    char bytes[64];
    while (::read(wake, bytes, sizeof bytes) > 0) {
    }
    return Wake::EndSignal;
  }
  return Wake::Changed;
}

}  // namespace kestran
