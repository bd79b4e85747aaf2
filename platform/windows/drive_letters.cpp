#include "platform/windows/drive_letters.h"

#include <algorithm>

namespace kestran {

DriveLetterWatch::DriveLetterWatch(DriveLetterSystem &system)
    : system_(system), last_(readyLetters()) {}

// The ready letters that may be sticks: removable, or fixed (a USB disk may
// say so; drives() asks which of those are, which costs more than a look
// twice a second should). A CD drive or a network share is never asked
// whether it is ready: that can spin a disc up or wait on the network.
std::vector<std::filesystem::path> DriveLetterWatch::readyLetters() const {
  std::vector<std::filesystem::path> roots;
  const DWORD letters = system_.logicalDrives();
  for (int i = 0; i < 26; ++i) {
    if ((letters & (1u << i)) == 0) continue;
    const std::wstring root{static_cast<wchar_t>(L'A' + i), L':', L'\\'};
    const UINT type = system_.driveType(root);
    if ((type == DRIVE_REMOVABLE || type == DRIVE_FIXED) && system_.isReady(root))
      roots.emplace_back(root);
  }
  return roots;
}

std::vector<std::filesystem::path> DriveLetterWatch::drives() const {
  std::vector<std::filesystem::path> roots;
  for (const std::filesystem::path &root : readyLetters()) {
    if (system_.driveType(root.wstring()) == DRIVE_REMOVABLE || system_.isEjectable(root))
      roots.push_back(root);
  }
  return roots;
}

DriveWatch::Wake DriveLetterWatch::wait(std::chrono::milliseconds timeout) {
  const ULONGLONG started = system_.milliseconds();
  while (true) {
    DWORD pause = LookEveryMs;
    if (timeout.count() >= 0) {
      const ULONGLONG waited = system_.milliseconds() - started;
      if (waited >= static_cast<ULONGLONG>(timeout.count())) return DriveWatch::Wake::TimedOut;
      pause = static_cast<DWORD>(
          std::min<ULONGLONG>(pause, static_cast<ULONGLONG>(timeout.count()) - waited));
    }
    if (system_.pauseUnlessEndSignal(pause)) return DriveWatch::Wake::EndSignal;
    std::vector<std::filesystem::path> now = readyLetters();
    if (now != last_) {
      last_ = std::move(now);
      return DriveWatch::Wake::Changed;
    }
  }
}

}  // namespace kestran
