#pragma once

#include "platform/held_root.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Whether a stick has room for the parameter files: one rule for every
// system, from the numbers each system's HeldRoot reports.
namespace kestran {

// A file about to be written, for the room check.
struct PlannedFile {
  std::string_view name;
  std::size_t size;
};

// Whether the file system of `root` has room for `files` once the regular
// files of the same names are truncated (roomSuffices). True when the system
// cannot tell: the writes then report what they meet.
bool hasRoomFor(const HeldRoot &root, const std::vector<PlannedFile> &files);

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
