#pragma once

#include "platform/held_root.h"
#include "core/stick/parameter_files.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestran {

struct FailedFile {
  std::string fileName;
  int errorNumber;
};

// How a save of the three parameter files ended.
struct SaveReport {
  // Another save to the same stick went on for the whole wait: nothing of
  // this one was written.
  bool busy = false;
  // Every file that is not on the stick as meant, in file order; empty when
  // all three were written and read back equal.
  std::vector<FailedFile> failures;
  bool saved() const { return !busy && failures.empty(); }
};

// How long a save waits for another save to the same stick to end. A save
// takes a fraction of a second, so a longer wait means a stuck one.
inline constexpr std::chrono::milliseconds SaveLockWait{5000};

// Points at which a test may step into a save.
struct SaveHooks {
  std::chrono::milliseconds lockWait = SaveLockWait;
  // After each file was tried, before the next (a stick pulled out then).
  std::function<void(std::string_view fileName)> afterFileWritten;
};

// Saves the three parameter files into the held `root`:
//  1. takes the stick's save lock (waiting SaveLockWait for another save);
//  2. checks that the stick has room for all three, so that a full stick
//     fails before any old file is truncated, and the old files stay;
//  3. writes the files in order, each tried whatever happened to the one
//     before;
//  4. reads each written file back from the device and compares it with the
//     bytes meant ("Read back differs").
// Each failed file is reported as one error line on `errorLines` (may be
// null; printing it never fails the save, see PrintLineQuietly) and listed in
// the report.
SaveReport saveParameterFiles(const HeldRoot &root, const ParameterContents &contents,
                              std::FILE *errorLines, const SaveHooks &hooks = {});

}  // namespace kestran
