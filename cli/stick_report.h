#pragma once

#include "core/stick/stick_check.h"
#include "core/stick/stick_format.h"
#include "core/stick/stick_reading.h"

#include <string>
#include <string_view>

namespace kestran::cli {

// What `show` reports: the stick's root as the system gives its path, its
// format as the system names it, its label and serial number where the system
// tells them, the three files and what is wrong with them.
struct StickReport {
  std::string_view root;
  FileSystemFormat format;
  VolumeIdentity volume;
  StickFiles files;
  StickCheck check;

  // A format the modulator does not read is a problem like any file's.
  bool formatIsProblem() const { return judgeStickFormat(format).asksFirst(); }
  bool ok() const { return check.ok() && !formatIsProblem(); }
};

// What `show` prints: the root, its format, its label and serial number (each
// line only where the system tells it), the three values as the modulator
// will get them, then one line per problem.
std::string stickReportText(const StickReport &report);

// The same as one line of JSON, one object: "root" and its exact bytes as
// "rootHex", "fileSystem" and "fileSystemVersion" as the system names them,
// "label" and "serial" as it tells them (each null when it did not tell), "ok", "files" (name,
// state, and for a file that was read its size, "text", "hex" and for an identifier its "value"),
// "problems" (file, problem code, message; a format the modulator does not
// read is the problem "not-fat32", one whose format could not be checked
// "format-not-checked", each of no file).
std::string stickReportJson(const StickReport &report);

}  // namespace kestran::cli
