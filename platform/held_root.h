#pragma once

#include "platform/error_number.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestran {

struct FileWriteResult {
  int errorNumber = 0;  // 0 when the file was written; else an io_error number
  // What the system said, beside the number (which is "Disk Full" for any
  // failed hand-over of the bytes, whatever the reason).
  SystemReason reason = SystemReason::None;
  // The file was created or cut before the failure: whatever it held before
  // is gone from it.
  bool changed = false;
  bool ok() const { return errorNumber == 0; }
};

// What a file read back from the device holds.
struct FileReadResult {
  int errorNumber = 0;  // 0 when the file was read; else an io_error number
  std::string bytes;
  bool ok() const { return errorNumber == 0; }
};

// What stands at a name in the root, looked at without opening it (opening a
// device or a FIFO can have effects of its own).
enum class NameKind {
  Absent,
  // A regular file of the held file system with no other name: the only
  // kind a parameter file may be written over.
  PlainFile,
  Folder,
  // A symbolic link, or on Windows any other reparse point.
  Link,
  // A regular file with more than one name: writing it would change another
  // file of the stick too.
  SecondName,
  // A FIFO, a device or a socket.
  Special,
  // A file of another file system mounted over the name.
  OtherFileSystem,
  // The system could not tell; errorNumber says why.
  Unknown,
};

struct NameLook {
  NameKind kind = NameKind::Unknown;
  int errorNumber = 0;  // an io_error number when the look itself failed
};

// A file system's room as the system reports it.
struct FileSystemRoom {
  // The file system's whole size. 0 means the system cannot tell (some FUSE
  // file systems, some network drives): it is not an empty file system.
  std::uint64_t totalBytes = 0;
  // What this user may still write.
  std::uint64_t availableBytes = 0;
  // The unit space is taken in: the cluster or fragment size; 0 when unknown.
  std::uint64_t unitBytes = 0;
};

// The right to save to one stick, held from before the first file is written
// until after the last is read back: two saves to the same stick at once (two
// windows, a window and a script) would otherwise interleave and leave a set
// of files from different saves, each reporting success. Released when it
// ends.
class SaveLock {
 public:
  enum class State {
    Held,
    // Another save held it for the whole wait.
    Busy,
    // Neither way of locking could be taken (no lock file could be made on
    // the computer, and the root cannot be locked itself): a save must not
    // go on, since another one could interleave with it unseen.
    Unavailable,
  };

  SaveLock() = default;
  SaveLock(SaveLock &&other) noexcept = default;
  SaveLock &operator=(SaveLock &&other) noexcept = default;
  SaveLock(const SaveLock &) = delete;
  SaveLock &operator=(const SaveLock &) = delete;
  ~SaveLock() = default;

  State state() const { return state_; }

 private:
  friend class HeldRoot;
  // What holds the lock, each system's own (platform/<system>/held_root.cpp):
  // letting it go ends the lock.
  struct Hold;
  struct LetGo {
    void operator()(Hold *hold) const;
  };

  State state_ = State::Unavailable;
  std::unique_ptr<Hold, LetGo> hold_;
};

// The root folder the parameter files go to, held from the moment it is chosen
// until the last file is written, so that every file lands on the file system
// that was chosen or fails: a stick unmounted halfway must not let the rest of
// the files fall into the empty mount-point folder on the computer's own disk.
//
// On POSIX systems the folder is held open as a directory and the files are
// created relative to it (openat). On Windows the volume is identified when
// the root is opened and checked again before and after each file is opened.
// Each system's way lives in platform/<system>/held_root.cpp.
class HeldRoot {
 public:
  // Holds nothing: every write fails with "File not found".
  HeldRoot() = default;

  // Holds exactly `folder`. When it cannot be opened, every write reports the
  // reason as openError().
  static HeldRoot open(const std::filesystem::path &folder);

  // Holds the root of the drive that holds `chosen` (absolute, lexically
  // normal). With a drive letter, that is the drive ("E:\backup" gives "E:\").
  // Elsewhere it is the nearest folder along the path as written, `chosen`
  // itself included, that is a mount point; a symbolic link on the way is
  // never taken as that folder, so a link on a stick that leads to another
  // file system still maps to the stick. A `chosen` that does not exist is
  // held as it is, failed, so that each file reports the reason.
  static HeldRoot openDriveRootOf(const std::filesystem::path &chosen);

  HeldRoot(HeldRoot &&other) noexcept = default;
  HeldRoot &operator=(HeldRoot &&other) noexcept = default;
  HeldRoot(const HeldRoot &) = delete;
  HeldRoot &operator=(const HeldRoot &) = delete;
  ~HeldRoot() = default;

  // The root as the user would write it ("/media/me/STICK", "E:\").
  const std::filesystem::path &path() const { return path_; }
  // 0 while the root is held; else the io_error number every write reports.
  int openError() const { return hold_ ? 0 : openError_; }

  // Whether `other` (a folder or file, links followed) is on the file system
  // of this root. False when either is unknown.
  bool holdsFileSystemOf(const std::filesystem::path &other) const;

  // Creates the file `fileName` directly in the root, or truncates it when it
  // exists, writes the content, flushes it to the device and closes it.
  //
  // Only a regular file on the held file system is ever written: a symbolic
  // link (or any other reparse point), a folder, a device or anything mounted
  // over that name fails as "Access denied", so a prepared stick cannot
  // redirect the write to a file elsewhere on the computer. On Windows a
  // different volume under the same drive letter fails as "Invalid drive
  // specified". A failure while creating reports the system's reason; any
  // failure while handing the bytes over (write, flush or close) reports
  // "Disk Full" as its number, and the system's own reason (the first call
  // that failed) beside it. A name with more than one link (a hard link to another file
  // of the stick) is refused too, since writing it would change that file as
  // well; the name is looked at before anything is opened, so that a device
  // at the name is never opened.
  FileWriteResult writeFile(std::string_view fileName, std::string_view content) const;

  // Reads the file `fileName` in the root as the device holds it, past any
  // copy the system keeps in memory, so that a stick that lost the write
  // (a failing or fake-capacity one) shows it. Reads at most `limit` bytes,
  // enough to tell a longer file from the expected content. Only a regular
  // file on the held file system is read.
  FileReadResult readBack(std::string_view fileName, std::size_t limit) const;

  // What stands at `fileName` in the root now, without opening it.
  NameLook lookAt(std::string_view fileName) const;

  // The file system's size, free space and cluster size; empty when the
  // system cannot tell.
  std::optional<FileSystemRoom> room() const;

  // The size of the regular file of the held file system at `fileName`;
  // empty when the name holds none (or nothing is held).
  std::optional<std::uint64_t> sizeOfFileAt(std::string_view fileName) const;

  // Takes the save lock of this root's file system, waiting up to `wait`
  // while another save holds it. Nothing is written on the stick for it: on
  // POSIX systems the root folder itself is locked where it can be opened
  // for reading, and always a lock file on the computer named after the
  // stick's file system (in /run/lock, else the temporary folder), so that a
  // root without the right to read it is still locked; on Windows a named
  // mutex per volume. Released on the thread that took it.
  SaveLock lockForSave(std::chrono::milliseconds wait) const;

 private:
  // How the root is held, each system's own (platform/<system>/held_root.cpp);
  // none while nothing is held. Letting it go releases the root.
  struct Hold;
  struct LetGo {
    void operator()(Hold *hold) const;
  };

  std::filesystem::path path_;
  // The io_error number every write reports while nothing is held.
  int openError_ = 2;  // io_error::FileNotFound
  std::unique_ptr<Hold, LetGo> hold_;
};

}  // namespace kestran
