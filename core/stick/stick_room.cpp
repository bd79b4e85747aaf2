#include "core/stick/stick_room.h"

namespace kestran {

std::uint64_t roundUpToUnit(std::uint64_t size, std::uint64_t unit) {
  return (size + unit - 1) / unit * unit;
}

bool roomSuffices(const std::optional<FileSystemRoom> &room,
                  const std::vector<PlannedRoom> &files) {
  if (!room || room->totalBytes == 0 || room->unitBytes == 0) return true;
  const std::uint64_t unit = room->unitBytes;
  std::uint64_t needed = 0;
  std::uint64_t freed = 0;
  bool newName = false;
  for (const PlannedRoom &file : files) {
    needed += roundUpToUnit(file.size, unit);
    if (file.freedBytes)
      freed += *file.freedBytes;
    else
      newName = true;
  }
  // A new name may need another cluster of the folder for its entry.
  if (newName) needed += unit;
  return needed <= room->availableBytes + freed;
}

bool hasRoomFor(const HeldRoot &root, const std::vector<PlannedFile> &files) {
  const std::optional<FileSystemRoom> room = root.room();
  std::vector<PlannedRoom> planned;
  for (const PlannedFile &file : files) {
    PlannedRoom plan{file.size, std::nullopt};
    // An old file gives back the whole units it takes.
    if (room && room->unitBytes != 0)
      if (const std::optional<std::uint64_t> old = root.sizeOfFileAt(file.name))
        plan.freedBytes = roundUpToUnit(*old, room->unitBytes);
    planned.push_back(plan);
  }
  return roomSuffices(room, planned);
}

}  // namespace kestran
