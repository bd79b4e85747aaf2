// The drives on Windows: DriveLetterWatch's rules over Windows' own answers
// about the drive letters. GetLogicalDrives and a ready check per letter
// cost microseconds, twice a second.
#include "platform/drive_watch.h"
#include "platform/drive_eject.h"
#include "platform/windows/drive_letters.h"
#include "platform/windows/end_signal_wake.h"

#include <windows.h>

namespace kestran {
namespace {

class WindowsDriveLetters final : public DriveLetterSystem {
 public:
  DWORD logicalDrives() const override { return GetLogicalDrives(); }
  UINT driveType(const std::wstring &root) const override { return GetDriveTypeW(root.c_str()); }

  // A card reader's empty slot must fail quietly, not put up "insert a disk".
  bool isReady(const std::wstring &root) const override {
    const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    SetErrorMode(previousMode | SEM_FAILCRITICALERRORS);
    const bool ready = GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr,
                                             nullptr, 0) != FALSE;
    SetErrorMode(previousMode);
    return ready;
  }

  bool isEjectable(const std::filesystem::path &root) const override {
    return canEjectDriveHolding(root);
  }
  ULONGLONG milliseconds() const override { return GetTickCount64(); }

  // The event EndSignalsHeld sets; none while no one holds the end signals.
  bool pauseUnlessEndSignal(DWORD ms) override {
    const HANDLE wake = endSignalWakeEvent();
    if (!wake) {
      Sleep(ms);
      return false;
    }
    return WaitForSingleObject(wake, ms) == WAIT_OBJECT_0;
  }
};

}  // namespace

struct DriveWatch::Hold {
  WindowsDriveLetters system;
  DriveLetterWatch letters{system};
};

DriveWatch::DriveWatch() : hold_(std::make_unique<Hold>()) {}

DriveWatch::~DriveWatch() = default;

std::vector<std::filesystem::path> DriveWatch::drives() const { return hold_->letters.drives(); }

DriveWatch::Wake DriveWatch::wait(std::chrono::milliseconds timeout) {
  return hold_->letters.wait(timeout);
}

}  // namespace kestran
