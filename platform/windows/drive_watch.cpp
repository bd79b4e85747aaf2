// The drives on Windows: the drive letters of removable disks (and of disks
// on USB that call themselves fixed) that hold a ready volume. A console
// program gets no WM_DEVICECHANGE without a window and its message loop, so
// the letters are looked at twice a second: GetLogicalDrives and a ready
// check per letter cost microseconds.
#include "platform/drive_watch.h"
#include "platform/drive_eject.h"
#include "platform/windows/end_signal_wake.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace kestran {

struct DriveWatch::Hold {
  std::vector<std::filesystem::path> last;
};

namespace {

constexpr DWORD LookEveryMs = 500;

// A drive without a medium (a card reader's empty slot) must fail quietly,
// not put up "insert a disk".
bool isReady(const std::wstring &root) {
  const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  SetErrorMode(previousMode | SEM_FAILCRITICALERRORS);
  const bool ready = GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr,
                                           nullptr, 0) != FALSE;
  SetErrorMode(previousMode);
  return ready;
}

// The ready letters that may be sticks: removable, or fixed (a USB disk may
// say so; drives() asks which of those are).
std::vector<std::filesystem::path> readyLetters() {
  std::vector<std::filesystem::path> roots;
  const DWORD letters = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if ((letters & (1u << i)) == 0) continue;
    const std::wstring root{static_cast<wchar_t>(L'A' + i), L':', L'\\'};
    const UINT type = GetDriveTypeW(root.c_str());
    if ((type == DRIVE_REMOVABLE || type == DRIVE_FIXED) && isReady(root)) roots.emplace_back(root);
  }
  return roots;
}

}  // namespace

DriveWatch::DriveWatch() : hold_(std::make_unique<Hold>()) { hold_->last = readyLetters(); }

DriveWatch::~DriveWatch() = default;

std::vector<std::filesystem::path> DriveWatch::drives() const {
  std::vector<std::filesystem::path> roots;
  for (const std::filesystem::path &root : readyLetters()) {
    if (GetDriveTypeW(root.c_str()) == DRIVE_REMOVABLE || canEjectDriveHolding(root))
      roots.push_back(root);
  }
  return roots;
}

DriveWatch::Wake DriveWatch::wait(std::chrono::milliseconds timeout) {
  const ULONGLONG started = GetTickCount64();
  const HANDLE wake = endSignalWakeEvent();
  while (true) {
    DWORD pause = LookEveryMs;
    if (timeout.count() >= 0) {
      const ULONGLONG waited = GetTickCount64() - started;
      if (waited >= static_cast<ULONGLONG>(timeout.count())) return Wake::TimedOut;
      pause = static_cast<DWORD>(
          std::min<ULONGLONG>(pause, static_cast<ULONGLONG>(timeout.count()) - waited));
    }
    if (wake ? WaitForSingleObject(wake, pause) == WAIT_OBJECT_0 : (Sleep(pause), false))
      return Wake::EndSignal;
    std::vector<std::filesystem::path> now = readyLetters();
    if (now != hold_->last) {
      hold_->last = std::move(now);
      return Wake::Changed;
    }
  }
}

}  // namespace kestran
