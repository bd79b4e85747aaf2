#pragma once

#include "platform/drive_watch.h"

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace kestran {

// What the drive watcher asks Windows, one question a member. The watcher
// keeps its rules in DriveLetterWatch and asks these; drive_watch.cpp gives
// Windows' own answers, a test a system of its own, where letters come and
// go on cue.
class DriveLetterSystem {
 public:
  virtual ~DriveLetterSystem() = default;
  // GetLogicalDrives: bit 0 A:, bit 25 Z:.
  virtual DWORD logicalDrives() const = 0;
  // GetDriveTypeW of a root ("E:\").
  virtual UINT driveType(const std::wstring &root) const = 0;
  // Whether the drive holds a volume that answers; a drive without a medium
  // answers no without putting up "insert a disk".
  virtual bool isReady(const std::wstring &root) const = 0;
  // Whether the drive is a disk that can be ejected (canEjectDriveHolding):
  // what tells a USB disk that calls itself fixed from the computer's own.
  virtual bool isEjectable(const std::filesystem::path &root) const = 0;
  // A clock in milliseconds (GetTickCount64).
  virtual ULONGLONG milliseconds() const = 0;
  // Pauses for up to `ms`; true when an end signal cut it short.
  virtual bool pauseUnlessEndSignal(DWORD ms) = 0;
};

// The watcher's rules on Windows: which letters are sticks, and when a wait
// ends. A console program gets no WM_DEVICECHANGE without a window and its
// message loop, so the letters are looked at twice a second.
class DriveLetterWatch {
 public:
  static constexpr DWORD LookEveryMs = 500;

  // Notes the ready letters there now: a wait ends when they change.
  explicit DriveLetterWatch(DriveLetterSystem &system);

  // The ready removable letters, and the ready fixed ones on USB, A: to Z:.
  std::vector<std::filesystem::path> drives() const;
  DriveWatch::Wake wait(std::chrono::milliseconds timeout);

 private:
  std::vector<std::filesystem::path> readyLetters() const;

  DriveLetterSystem &system_;
  std::vector<std::filesystem::path> last_;
};

}  // namespace kestran
