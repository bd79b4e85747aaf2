// The first sector of a block device: which file system it holds, and its
// serial and label, as the formatting tool wrote them.
#include "platform/linux/boot_sector.h"

#include <array>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kestran {
namespace {

std::string hexSerial(const unsigned char *bytes) {
  // Little-endian on the disk, written high half first: "1234-ABCD".
  char text[10];
  std::snprintf(text, sizeof text, "%02X%02X-%02X%02X", bytes[3], bytes[2], bytes[1], bytes[0]);
  return text;
}

std::string fatLabel(const unsigned char *bytes) {
  std::string label(reinterpret_cast<const char *>(bytes), 11);
  label.erase(label.find_last_not_of(' ') + 1);
  return label == "NO NAME" ? std::string() : label;
}

}  // namespace

// The boot sector's serial and label: FAT32 keeps them at 0x43 and 0x47,
// FAT12 and FAT16 at 0x27 and 0x2B, exFAT its serial at 0x64 (its label is
// in the root folder, which only the driver reads).
std::optional<BootSector> readBootSector(dev_t device) {
  // The device's name, from the kernel: /dev/block/ is udev's and may be missing.
  std::ifstream event("/sys/dev/block/" + std::to_string(major(device)) + ":" +
                      std::to_string(minor(device)) + "/uevent");
  std::string line;
  std::string name;
  while (std::getline(event, line))
    if (line.starts_with("DEVNAME=")) name = line.substr(8);
  if (name.empty() || name.find("..") != std::string::npos) return std::nullopt;
  const int descriptor = ::open(("/dev/" + name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) return std::nullopt;
  struct stat status {};
  std::array<unsigned char, 512> sector{};
  const ssize_t got =
      ::fstat(descriptor, &status) == 0 && S_ISBLK(status.st_mode) && status.st_rdev == device
          ? ::pread(descriptor, sector.data(), sector.size(), 0)
          : -1;
  ::close(descriptor);
  if (got != static_cast<ssize_t>(sector.size()) || sector[510] != 0x55 || sector[511] != 0xAA)
    return std::nullopt;
  const auto says = [&](std::size_t at, std::string_view name) {
    return std::string_view(reinterpret_cast<const char *>(sector.data()) + at, name.size()) ==
           name;
  };
  if (says(3, "EXFAT   ")) return BootSector{{"exfat", {}}, {{}, hexSerial(sector.data() + 0x64)}};
  if (says(3, "NTFS    ")) return BootSector{{"ntfs", {}}, {}};
  if (says(0x52, "FAT32   ") && sector[0x42] == 0x29)
    return BootSector{{"vfat", "FAT32"},
                      {fatLabel(sector.data() + 0x47), hexSerial(sector.data() + 0x43)}};
  if (says(0x36, "FAT16   ") && sector[0x26] == 0x29)
    return BootSector{{"vfat", "FAT16"},
                      {fatLabel(sector.data() + 0x2B), hexSerial(sector.data() + 0x27)}};
  if (says(0x36, "FAT12   ") && sector[0x26] == 0x29)
    return BootSector{{"vfat", "FAT12"},
                      {fatLabel(sector.data() + 0x2B), hexSerial(sector.data() + 0x27)}};
  return std::nullopt;
}

}  // namespace kestran
