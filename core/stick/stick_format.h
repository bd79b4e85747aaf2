#pragma once

#include "platform/mount_facts.h"

#include <string>

namespace kestran {

// What a file system's format means for the modulator, which reads its three
// files only from a stick formatted as FAT32.
enum class FormatVerdict {
  // FAT32: what the modulator reads.
  Fat32,
  // A format USB sticks come in that the modulator does not read (FAT12,
  // FAT16, exFAT, NTFS, the Mac's formats): asked about before a save, and a
  // problem for `show`.
  OtherStickFormat,
  // A computer's own file system (ext4, Btrfs, XFS, F2FS, tmpfs, a network
  // share, a FUSE file system of a program's own). On a device it is a stick
  // the modulator cannot read like any other, asked about and a problem;
  // elsewhere (in memory, served by a program) it is no stick at all, and
  // the format is not asked about.
  ComputerFormat,
  // The system could not tell, or told a name not known here (a FAT whose
  // version was not told). On a device the modulator may not read it: asked
  // about and a problem, in words that say it could not be checked.
  Unknown,
};

struct StickFormat {
  FormatVerdict verdict = FormatVerdict::Unknown;
  // The format as a technician knows it ("FAT32", "FAT16", "exFAT", "NTFS",
  // "ext4"); the system's own name where there is no better one; empty when
  // unknown.
  std::string name;
  // The file system lies on a device (FileSystemFormat::onDevice).
  bool onDevice = false;

  // Asked about before a save, and flagged by `show`: anything but FAT32
  // that may be a stick.
  bool asksFirst() const {
    return verdict == FormatVerdict::OtherStickFormat ||
           (onDevice &&
            (verdict == FormatVerdict::ComputerFormat || verdict == FormatVerdict::Unknown));
  }
  // Asked about because nothing could tell what the format is.
  bool notChecked() const { return asksFirst() && verdict == FormatVerdict::Unknown; }
};

// Judges a format as the running system reported it (MountFacts::format):
// Linux's types and versions ("vfat"/"FAT16", "exfat", "ntfs3"), macOS's and
// the BSDs' ("msdos", "exfat", "hfs"), Windows' ("FAT32", "FAT", "exFAT",
// "NTFS"), and whether it lies on a device. Letter case does not matter.
StickFormat judgeStickFormat(const FileSystemFormat &format);

}  // namespace kestran
