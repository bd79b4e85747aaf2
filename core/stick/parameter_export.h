#pragma once

#include "platform/held_root.h"
#include "core/stick/parameter_files.h"
#include "core/stick/save_plan.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestran {

// What a file that failed holds on the stick once the save has ended, as it
// reads back from the stick.
enum class FileHolds {
  // Not looked at: a file that was written says itself what it holds.
  NotTold,
  // What it held before the save.
  OldBytes,
  // Nothing stands at its name: there was none, and none was made.
  NoFile,
  Empty,
  // The first bytes of the new content, not all of them.
  PartOfNew,
  // All of the new content, though the stick reported a failure.
  NewBytes,
  OtherBytes,
  // It could not be read.
  Unreadable,
};

// Whether a file's old bytes were written back after writing it failed
// once it was cut.
enum class PutBack {
  NotTried,
  // Written again and read back as they were.
  Done,
  // They read back as they were, but the stick reported a failure while
  // they were written again.
  Unconfirmed,
  Failed,
};

struct FailedFile {
  std::string fileName;
  int errorNumber;
  // The file was written, but reading it back failed (errorNumber says why)
  // or found other bytes (io_error::ReadBackDiffers).
  bool written = false;
  // What the system said while it was written, where the number does not
  // tell it (a failed hand-over of the bytes is "Disk Full" whatever the
  // reason).
  SystemReason reason = SystemReason::None;
  // The file was created or cut before writing it failed.
  bool changed = false;
  FileHolds holds = FileHolds::NotTold;
  PutBack putBack = PutBack::NotTried;
};

// The longest old file that a save keeps in memory to put back if writing
// it fails: the modulator's files are a few bytes.
inline constexpr std::size_t KeptOldFileLimit = 4096;

// How a save of the three parameter files ended.
struct SaveReport {
  // Another save to the same stick went on for the whole wait: nothing of
  // this one was written.
  bool busy = false;
  // The stick could not be locked at all: nothing was written, since another
  // save could have interleaved unseen.
  bool lockUnavailable = false;
  // What the look under the lock found that refuses the set (a name taken
  // since the plan): nothing was written.
  std::vector<PlanFinding> refusals;
  // Every file that is not on the stick as meant, in file order; empty when
  // all three were written and read back equal.
  std::vector<FailedFile> failures;
  bool saved() const { return !busy && !lockUnavailable && refusals.empty() && failures.empty(); }
  // Whether anything was done to the stick's files.
  bool touched() const { return !busy && !lockUnavailable && refusals.empty(); }
  // How many of the three files were written, read back or not.
  std::size_t writtenCount() const;
};

// The steps of a save, as it reaches them, for a window that shows it.
enum class SaveStep {
  // About to take the lock, which may wait SaveHooks::lockWait for another
  // save to end: a wait that long is no sign of a silent stick.
  Locking,
  Locked,
  FileWritten,
  FileReadBack,
};

// How long a save waits for another save to the same stick to end. A save
// takes a fraction of a second, so a longer wait means a stuck one.
inline constexpr std::chrono::milliseconds SaveLockWait{5000};

// Points at which a test may step into a save.
struct SaveHooks {
  std::chrono::milliseconds lockWait = SaveLockWait;
  // After each file was tried, before the next (a stick pulled out then).
  std::function<void(std::string_view fileName)> afterFileWritten;
  // Each step reached; called on the thread that saves.
  std::function<void(SaveStep step, std::string_view fileName)> progress;
};

// Saves the three parameter files into the held `root` (a plan's root, once
// the plan said go and the user agreed to its questions):
//  1. takes the stick's save lock (waiting SaveLockWait for another save);
//     a stick that cannot be locked at all is not written;
//  2. looks at the three names again under the lock (lookBeforeWriting): a
//     name taken since the plan refuses the whole set;
//  3. checks that the stick has room for all three, so that a full stick
//     fails before any old file is truncated, and the old files stay;
//  4. writes the files in order, each tried whatever happened to the one
//     before; a file whose writing failed once it was cut gets its old bytes
//     back (read under the lock, before the first byte), where it had any,
//     and every failed file is read to tell what it holds now;
//  5. reads each written file back from the device and compares it with the
//     bytes meant ("Read back differs").
// Runs on one thread from the lock to its release (a Windows lock belongs to
// the thread that took it). Each failed file is listed in the report; what
// the report means, in words, is describeSave's (core/stick/save_outcome.h).
SaveReport saveParameterFiles(const HeldRoot &root, const ParameterContents &contents,
                              const SaveHooks &hooks = {});

}  // namespace kestran
