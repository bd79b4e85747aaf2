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
  // A computer's own file system, never a stick bought or formatted for the
  // modulator (tmpfs, ext4, a network share, a FUSE file system of a
  // program's own): not asked about.
  NotAStickFormat,
  // The system could not tell, or told a name not known here (a FAT whose
  // version was not told): not asked about.
  Unknown,
};

struct StickFormat {
  FormatVerdict verdict = FormatVerdict::Unknown;
  // The format as a technician knows it ("FAT32", "FAT16", "exFAT", "NTFS");
  // the system's own name where there is no better one; empty when unknown.
  std::string name;
  bool asksFirst() const { return verdict == FormatVerdict::OtherStickFormat; }
};

// Judges a format as the running system reported it (MountFacts::format):
// Linux's types and versions ("vfat"/"FAT16", "exfat", "ntfs3"), macOS's and
// the BSDs' ("msdos", "exfat", "hfs"), Windows' ("FAT32", "FAT", "exFAT",
// "NTFS"). Letter case does not matter.
StickFormat judgeStickFormat(const FileSystemFormat &format);

}  // namespace kestran
