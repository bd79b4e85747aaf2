#include "core/stick/stick_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace kestran {
namespace {

struct KnownFormat {
  std::string_view type;     // as a system names it, in lower case
  std::string_view version;  // "*": any version, or none
  FormatVerdict verdict;
  std::string_view name;  // as a technician knows it
};

constexpr std::string_view AnyVersion = "*";

// Each system's names for the formats that matter here. Linux and the udev
// database give FAT as "vfat" with its version; the kernel's own "msdos" and
// macOS's "msdos" without one; Windows gives "FAT32", or "FAT" for FAT12 and
// FAT16 alike.
constexpr std::array<KnownFormat, 41> KnownFormats{{
    {"vfat", "fat32", FormatVerdict::Fat32, "FAT32"},
    {"vfat", "fat16", FormatVerdict::OtherStickFormat, "FAT16"},
    {"vfat", "fat12", FormatVerdict::OtherStickFormat, "FAT12"},
    {"vfat", AnyVersion, FormatVerdict::Unknown, "FAT"},
    {"msdos", AnyVersion, FormatVerdict::Unknown, "FAT"},
    {"msdosfs", AnyVersion, FormatVerdict::Unknown, "FAT"},
    {"fat32", AnyVersion, FormatVerdict::Fat32, "FAT32"},
    {"fat", AnyVersion, FormatVerdict::OtherStickFormat, "FAT"},
    {"exfat", AnyVersion, FormatVerdict::OtherStickFormat, "exFAT"},
    {"ntfs", AnyVersion, FormatVerdict::OtherStickFormat, "NTFS"},
    {"ntfs3", AnyVersion, FormatVerdict::OtherStickFormat, "NTFS"},
    {"ntfs-3g", AnyVersion, FormatVerdict::OtherStickFormat, "NTFS"},
    {"hfs", AnyVersion, FormatVerdict::OtherStickFormat, "Mac OS Extended"},
    {"hfsplus", AnyVersion, FormatVerdict::OtherStickFormat, "Mac OS Extended"},
    {"apfs", AnyVersion, FormatVerdict::OtherStickFormat, "APFS"},
    {"udf", AnyVersion, FormatVerdict::OtherStickFormat, "UDF"},
    {"tmpfs", AnyVersion, FormatVerdict::ComputerFormat, "tmpfs"},
    {"ramfs", AnyVersion, FormatVerdict::ComputerFormat, "ramfs"},
    {"ext2", AnyVersion, FormatVerdict::ComputerFormat, "ext2"},
    {"ext3", AnyVersion, FormatVerdict::ComputerFormat, "ext3"},
    {"ext4", AnyVersion, FormatVerdict::ComputerFormat, "ext4"},
    {"btrfs", AnyVersion, FormatVerdict::ComputerFormat, "Btrfs"},
    {"xfs", AnyVersion, FormatVerdict::ComputerFormat, "XFS"},
    {"zfs", AnyVersion, FormatVerdict::ComputerFormat, "ZFS"},
    {"f2fs", AnyVersion, FormatVerdict::ComputerFormat, "F2FS"},
    {"overlay", AnyVersion, FormatVerdict::ComputerFormat, "overlay"},
    {"ufs", AnyVersion, FormatVerdict::ComputerFormat, "UFS"},
    {"refs", AnyVersion, FormatVerdict::ComputerFormat, "ReFS"},
    {"nfs", AnyVersion, FormatVerdict::ComputerFormat, "NFS"},
    {"nfs4", AnyVersion, FormatVerdict::ComputerFormat, "NFS"},
    {"cifs", AnyVersion, FormatVerdict::ComputerFormat, "SMB"},
    {"smb3", AnyVersion, FormatVerdict::ComputerFormat, "SMB"},
    {"smbfs", AnyVersion, FormatVerdict::ComputerFormat, "SMB"},
    {"9p", AnyVersion, FormatVerdict::ComputerFormat, "9p"},
    {"virtiofs", AnyVersion, FormatVerdict::ComputerFormat, "virtiofs"},
    {"squashfs", AnyVersion, FormatVerdict::ComputerFormat, "SquashFS"},
    {"iso9660", AnyVersion, FormatVerdict::ComputerFormat, "ISO 9660"},
    {"cdfs", AnyVersion, FormatVerdict::ComputerFormat, "CDFS"},
    {"cd9660", AnyVersion, FormatVerdict::ComputerFormat, "ISO 9660"},
    {"fuse", AnyVersion, FormatVerdict::ComputerFormat, "FUSE"},
    // A FUSE driver on a device (exfat-fuse, ntfs-3g) gives no type of its
    // own: only the device could have told.
    {"fuseblk", AnyVersion, FormatVerdict::Unknown, ""},
}};

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

StickFormat judgeStickFormat(const FileSystemFormat &format) {
  const bool onDevice = format.onDevice;
  if (format.type.empty()) return {FormatVerdict::Unknown, {}, onDevice};
  const std::string type = lowerCase(format.type);
  const std::string version = lowerCase(format.version);
  for (const KnownFormat &known : KnownFormats) {
    if (known.type == type && (known.version == AnyVersion || known.version == version))
      return {known.verdict, std::string(known.name), onDevice};
  }
  // "fuse.sshfs", "fuse.fusefat": a program's own file system in FUSE, as
  // the mount table names it when nothing told the device under it.
  if (type.rfind("fuse.", 0) == 0) return {FormatVerdict::ComputerFormat, format.type, onDevice};
  return {FormatVerdict::Unknown, format.type, onDevice};
}

}  // namespace kestran
