// A file system's format, label and serial number on Linux, asked in the
// order the system knows them best: UDisks (which probes each block device
// with libblkid), the udev database for the device (the same probe, kept by
// udev) where UDisks does not run, the device's first sector where neither
// has probed it and it can be read, and, for the format, the mount table's
// type as the last word. A FUSE driver on a device (fuseblk: exfat-fuse,
// ntfs-3g; fuse.fusefat naming its device) gives the kernel no format, only
// its own name, so there only the device can tell.
#include "platform/linux/mount_format.h"

#include "platform/linux/boot_sector.h"
#include "platform/linux/udisks_objects.h"

#include <QDBusArgument>

#include <charconv>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace kestran {
namespace {

// UDisks answers at once when it runs; a bus that does not answer must not
// hold up a save for long.
constexpr int UdisksTimeoutMs = 3'000;

// The block device the mounted file system is on: the one the kernel names,
// else the one its driver names as its source (a FUSE driver on a device
// without fuseblk, such as fusefat).
std::optional<dev_t> blockDeviceOf(const MountEntry &entry) {
  if (entry.major != 0) return makedev(entry.major, entry.minor);
  struct stat status {};
  if (entry.source.empty() || entry.source.front() != '/' ||
      ::stat(entry.source.c_str(), &status) != 0 || !S_ISBLK(status.st_mode))
    return std::nullopt;
  return status.st_rdev;
}

std::optional<MountProbe> askUdisks(dev_t device) {
  const UdisksAnswer answer = udisksObjects(udisksBus(), UdisksTimeoutMs);
  if (!answer.objects) return std::nullopt;
  for (const UdisksInterfaces &interfaces : *answer.objects) {
    const auto block = interfaces.constFind(UdisksBlockInterface);
    if (block == interfaces.cend() ||
        block->value(QStringLiteral("DeviceNumber")).toULongLong() != device)
      continue;
    const auto property = [&block](const char *name) {
      return block->value(QLatin1String(name)).toString().toStdString();
    };
    MountProbe probe{{property("IdType"), property("IdVersion")},
                     {property("IdLabel"), property("IdUUID")}};
    if (probe.format.type.empty()) return std::nullopt;
    return probe;
  }
  return std::nullopt;
}

std::string deviceNumberText(dev_t device) {
  return std::to_string(major(device)) + ":" + std::to_string(minor(device));
}

// The sequence number the kernel gave the disk (or the partition's disk) when
// its medium last came: a loop device attached again, a card put in.
std::string diskSequenceOf(dev_t device) {
  const std::string folder = "/sys/dev/block/" + deviceNumberText(device);
  std::string sequence;
  if (std::ifstream(folder + "/diskseq") >> sequence) return sequence;
  std::ifstream(folder + "/../diskseq") >> sequence;
  return sequence;
}

// udev writes a label's blanks and other unsafe bytes as "\x20" escapes in
// ID_FS_LABEL_ENC; its ID_FS_LABEL has them replaced by "_".
std::string decodedUdevValue(std::string_view encoded) {
  std::string decoded;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    unsigned int byte = 0;
    const char *digits = encoded.data() + i + 2;
    if (encoded.substr(i, 2) == "\\x" && i + 4 <= encoded.size() &&
        std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      decoded += static_cast<char>(byte);
      i += 3;
    } else {
      decoded += encoded[i];
    }
  }
  return decoded;
}

// What udev's database holds for a device now.
enum class UdevEntry {
  Told,        // its format
  Incomplete,  // an entry without one, or none while udevd runs: the probe of
               // a device just attached may not have ended yet
  Absent,      // no entry, and no udevd to make one
};

// udevd's control socket, there while it runs.
bool udevRuns() {
  struct stat status {};
  return ::stat("/run/udev/control", &status) == 0 && S_ISSOCK(status.st_mode);
}

// udev keeps each device's properties in /run/udev/data/b<major>:<minor>,
// one "E:NAME=value" line each, and its links as "S:" lines. The database
// outlives a udevd that stopped, so an entry whose disk sequence
// ("S:disk/by-diskseq/N") is not the disk's now tells of a medium gone.
UdevEntry readUdevDatabase(dev_t device, MountProbe &probe) {
  std::ifstream database("/run/udev/data/b" + deviceNumberText(device));
  if (!database) return udevRuns() ? UdevEntry::Incomplete : UdevEntry::Absent;
  FileSystemFormat &format = probe.format;
  std::string recordedSequence;
  std::string line;
  const auto valueOf = [&line](std::string_view prefix) -> std::optional<std::string> {
    if (line.rfind(prefix, 0) != 0) return std::nullopt;
    return line.substr(prefix.size());
  };
  while (std::getline(database, line)) {
    if (const auto type = valueOf("E:ID_FS_TYPE=")) format.type = *type;
    if (const auto version = valueOf("E:ID_FS_VERSION=")) format.version = *version;
    if (const auto label = valueOf("E:ID_FS_LABEL_ENC="))
      probe.volume.label = decodedUdevValue(*label);
    if (const auto serial = valueOf("E:ID_FS_UUID=")) probe.volume.serial = *serial;
    if (const auto link = valueOf("S:disk/by-diskseq/"))
      recordedSequence = link->substr(0, link->find('-'));
  }
  if (format.type.empty()) return UdevEntry::Incomplete;
  const std::string sequence = diskSequenceOf(device);
  if (!recordedSequence.empty() && !sequence.empty() && recordedSequence != sequence)
    return UdevEntry::Incomplete;
  return UdevEntry::Told;
}

// udev probes a device that was just attached within a moment; one more look
// after that moment costs a stick so seen a fraction of a second, and tells
// its format where the first look was too early.
constexpr std::chrono::milliseconds UdevProbeWait{500};

std::optional<MountProbe> askUdevDatabase(dev_t device) {
  MountProbe probe;
  UdevEntry entry = readUdevDatabase(device, probe);
  if (entry == UdevEntry::Incomplete) {
    std::this_thread::sleep_for(UdevProbeWait);
    probe = {};
    entry = readUdevDatabase(device, probe);
  }
  if (entry != UdevEntry::Told) return std::nullopt;
  return probe;
}

}  // namespace

MountProbe probeOfMount(const MountEntry &entry) {
  const std::optional<dev_t> device = blockDeviceOf(entry);
  if (device) {
    std::optional<MountProbe> probe = askUdisks(*device);
    if (!probe) probe = askUdevDatabase(*device);
    if (probe) {
      probe->format.onDevice = true;
      return *probe;
    }
    // Neither has probed it (no udevd; a FUSE driver's device): where the
    // device can be read, its first sector tells.
    if (const std::optional<BootSector> sector = readBootSector(*device))
      return {{sector->format.type, sector->format.version, true}, sector->identity};
  }
  const bool fuse =
      entry.type == "fuseblk" || entry.type == "fuse" || entry.type.rfind("fuse.", 0) == 0;
  // A FUSE driver's type names the program; on a device, the format under it
  // is not known.
  if (device && fuse) return {{{}, {}, true}, {}};
  return {{entry.type, {}, device.has_value()}, {}};
}

}  // namespace kestran
