#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Whether a file system has room for the parameter files: the one rule both
// systems' HeldRoot::hasRoomFor follow, from the numbers each system gives.
namespace kestran {

// A file system's room as the system reports it.
struct FileSystemRoom {
  // The file system's whole size. 0 means the system cannot tell (some FUSE
  // file systems, some network drives): it is not an empty file system.
  std::uint64_t totalBytes = 0;
  // What this user may still write.
  std::uint64_t availableBytes = 0;
  // The unit space is taken in: the cluster or fragment size; 0 when unknown.
  std::uint64_t unitBytes = 0;
};

// A file about to be written, and what its name holds now.
struct PlannedRoom {
  std::uint64_t size = 0;
  // The space the regular file of the same name takes now, freed when it is
  // truncated; empty when the name is new (or is no regular file).
  std::optional<std::uint64_t> freedBytes;
};

// `size` rounded up to a whole number of `unit`s (`unit` > 0).
std::uint64_t roundUpToUnit(std::uint64_t size, std::uint64_t unit);

// True when `files` fit in `room` once the old files of their names are
// truncated, each taking whole units and a new name one unit more for the
// folder's entry. True as well when the room is unknown: when the system gave
// no answer (`room` empty), no size or no unit. A size the system cannot tell
// is unknown, never zero: the writes then report what they meet, and the
// read-back still catches a file the stick did not keep.
bool roomSuffices(const std::optional<FileSystemRoom> &room, const std::vector<PlannedRoom> &files);

}  // namespace kestran
