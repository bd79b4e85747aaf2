#pragma once

#include "core/stick/stick_reading.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestran {

enum class StickProblem {
  Missing,
  NotAFile,
  ReadFailed,
  TooLarge,
  HardLinked,
  ByteOrderMark,
  LineBreak,
  ControlCharacter,
  NameNotFieldWidth,
  NameNotUtf8,
  NotAWholeNumber,
  OutOfRange,
  TooLong,
};

struct StickFinding {
  std::size_t file;  // index into ParameterFileNames
  StickProblem problem;
  std::string message;  // one English sentence without a full stop, naming the file
};

struct StickCheck {
  std::vector<StickFinding> findings;  // empty when the modulator gets what the editor writes
  // For "SID.txt" and "TSID.txt", the number the file holds when it is a
  // readable whole number (a trailing line break and a byte-order mark aside).
  std::array<std::optional<std::int32_t>, 3> numbers;
  bool ok() const { return findings.empty(); }
};

// The short name of `problem` for scripts ("missing", "line-break", ...).
std::string_view stickProblemCode(StickProblem problem);

// Everything that keeps the three files from being what the editor writes, by
// the rules that a value to be written must meet (checkServiceNameText,
// checkIdentifierText): a file that is missing or unreadable, a name with
// more than one link (the editor refuses to write it), a byte-order mark or
// line break, a name that is not NameFieldWidth bytes or not valid UTF-8, an
// identifier that is not a readable whole number from 1 to 9999 or is longer
// than its box's IdentifierMaxCharacters characters.
StickCheck checkStickFiles(const StickFiles &files);

}  // namespace kestran
