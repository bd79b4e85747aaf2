// Mount facts on Windows: a drive root is never a view of the kernel, and the
// system's own drives are found by their folders instead (drive_folders.cpp). The
// format is the volume's own name for it ("FAT32", "FAT" for FAT12 and
// FAT16, "exFAT", "NTFS", "ReFS", "UDF"), its label and serial number those
// the volume carries, the serial written as Windows' vol writes it
// ("1A2B-3C4D"). Every drive the system has a disk for is on a device; a
// network share or a RAM disk is not.
#include "platform/mount_facts.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace kestran {

MountFacts mountFactsOf(const std::filesystem::path &root) {
  MountFacts facts;
  // Asked of the root folder itself, opened as a folder, so that it is the
  // volume mounted there now that answers. A drive without a medium must
  // fail quietly, not put up "insert a disk".
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  SetErrorMode(previousMode | SEM_FAILCRITICALERRORS);
  HANDLE folder = CreateFileW(root.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder != INVALID_HANDLE_VALUE) {
    wchar_t label[MAX_PATH + 1] = {};
    DWORD serial = 0;
    wchar_t name[MAX_PATH + 1] = {};
    if (GetVolumeInformationByHandleW(folder, label, MAX_PATH + 1, &serial, nullptr, nullptr, name,
                                      MAX_PATH + 1)) {
      facts.format.type = utf8FromWide(name);
      facts.volume.label = utf8FromWide(label);
      // "NO NAME" is FAT's placeholder for a stick formatted without a label
      // (Windows itself reports none; Wine reads the placeholder from the
      // boot sector): the stick is then named by its drive.
      if (facts.volume.label == "NO NAME") facts.volume.label.clear();
      char serialText[10] = {};
      std::snprintf(serialText, sizeof serialText, "%04lX-%04lX",
                    static_cast<unsigned long>(serial >> 16),
                    static_cast<unsigned long>(serial & 0xFFFF));
      facts.volume.serial = serialText;
    }
    CloseHandle(folder);
  }
  SetErrorMode(previousMode);
  switch (GetDriveTypeW(root.c_str())) {
    case DRIVE_REMOVABLE:
    case DRIVE_FIXED:
    case DRIVE_CDROM:
      facts.format.onDevice = true;
      break;
    default:
      break;
  }
  return facts;
}

}  // namespace kestran
