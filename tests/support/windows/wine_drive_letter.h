#pragma once

#include <windows.h>

#include <QString>

// A drive letter that comes and goes while programs run, as a stick's does:
// under Wine, its mount manager (the service that gives Wine's drives their
// letters, which winecfg asks too) maps a folder of the Linux side, with a
// drive type and optionally a device whose boot sector tells the format,
// label and serial number. Windows itself has no such request: there the
// tests that need one skip.
class WineDriveLetter {
 public:
  // Why letters cannot be made here; empty under Wine.
  static QString whyUnavailable();
  // The highest letter no drive has, or 0.
  static wchar_t freeLetter();

  // Maps `folder` (a Windows path, as QTemporaryDir gives it) as drive
  // `letter` of `type` (DRIVE_REMOVABLE, DRIVE_FIXED, ...); `device` is a
  // Linux path, such as a loop device holding a FAT32 image.
  WineDriveLetter(wchar_t letter, UINT type, const QString &folder, const QString &device = {});
  // Takes the letter away, if still there.
  ~WineDriveLetter();
  WineDriveLetter(const WineDriveLetter &) = delete;
  WineDriveLetter &operator=(const WineDriveLetter &) = delete;

  // Empty once the letter is there; else what went wrong.
  QString error() const { return error_; }
  // "K:\"
  QString root() const;
  // Takes the letter away, as a stick taken out does; false (with error())
  // when the mount manager refused.
  bool remove();
  // Leaves the letter in place when this object ends.
  void keep() { defined_ = false; }
  // Takes away a letter made earlier, by another program perhaps: empty,
  // or what went wrong.
  static QString takeAway(wchar_t letter);

 private:
  wchar_t letter_;
  bool defined_ = false;
  QString error_;
};
