#pragma once

#include <string>

namespace kestran {

// What became of a request to eject the drive that holds a root folder. Plain
// C++ so that the window and the command-line tool word it each their own way
// (the names for scripts: core/eject/eject_result_name.h).
enum class EjectResult {
  Ejected,       // unmounted, and powered off where the drive can be: pull it out now
  Busy,          // a file or folder on it is open, in this program or another
  NotAllowed,    // the system's policy refused (polkit, missing rights)
  NotEjectable,  // not a drive the system ejects (not a UDisks device, an internal disk...)
  NoService,     // the service that ejects drives (UDisks on the system bus) is not there
  Unsupported,   // this program cannot eject drives on this operating system
  Failed,        // anything else; the detail gives the system's reason
};

struct EjectOutcome {
  EjectResult result = EjectResult::Failed;
  // The system's own words (an error message, a device name), for a tool tip
  // or a log; may be empty.
  std::string detail;
};

}  // namespace kestran
