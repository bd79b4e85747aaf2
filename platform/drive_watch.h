#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace kestran {

// The drives a technician plugs in, and a wait for them to change that costs
// nothing while nothing happens: on Linux the kernel's notice that the mount
// table changed; on macOS and the BSDs the file system events of the drives'
// folders; on Windows the drive letters looked at twice a second.
class DriveWatch {
 public:
  DriveWatch();
  ~DriveWatch();
  DriveWatch(const DriveWatch &) = delete;
  DriveWatch &operator=(const DriveWatch &) = delete;

  // The roots of the drives there now: outside Windows the mount points
  // within the drives' folders (mountContainerFolders, never those folders
  // themselves), in the order they were mounted; on Windows the ready
  // removable drives' letters ("E:\").
  std::vector<std::filesystem::path> drives() const;

  enum class Wake {
    Changed,    // the drives may have changed: look again
    EndSignal,  // an end signal arrived while EndSignalsHeld holds them
    TimedOut,
  };
  // Waits until the drives may have changed, an end signal arrived or
  // `timeout` passed (a negative one: no limit).
  Wake wait(std::chrono::milliseconds timeout);

  struct Hold;  // each system's own: what it watches

 private:
  std::unique_ptr<Hold> hold_;
};

}  // namespace kestran
