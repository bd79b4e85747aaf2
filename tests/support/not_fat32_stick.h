#pragma once

#include <QString>

// A stick whose system names a format the modulator does not read, for the
// question asked before a save there. Under Wine they are drives that
// script/windows maps for it (KESTRAN_NOT_FAT32_DRIVES, "N:NTFS H:FAT"): one
// with no device, which Wine calls NTFS, one on a FAT16 device, which Wine
// calls FAT; each is emptied first. Elsewhere there is none: on Linux such
// sticks are FAT16, exFAT and NTFS file systems through FUSE, on which
// tst_real_sticks asks. Each system's side is
// support/<system>/not_fat32_stick.cpp.
struct NotFat32Stick {
  QString root;  // "N:/"; empty when there is none
  QString skipReason;
};

// The stick of `format` as the system names it ("NTFS", "FAT").
NotFat32Stick notFat32Stick(const QString &format);
