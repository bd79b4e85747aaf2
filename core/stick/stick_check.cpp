#include "core/stick/stick_check.h"

#include "core/stick/io_error.h"
#include "core/stick/parameter_files.h"
#include "core/text/utf8.h"
#include "core/parameters/value_range.h"

namespace kestran {
namespace {

// Position of "ProgName.txt" in ParameterFileNames; checkStickFiles treats every other position as
// an identifier.
constexpr std::size_t NameFile = 0;
// What each file holds, for the messages.
constexpr std::array<std::string_view, 3> FieldNames{"service name", "Service ID", "TS ID"};

// Appends findings on behalf of one file. It keeps a reference to the caller's vector, so it must
// not outlive the StickCheck being filled.
class Findings {
 public:
  Findings(std::vector<StickFinding> &into, std::size_t file) : into_(into), file_(file) {}
  // `rest` follows the file name directly and so has to start with a blank: "SID.txt" and " is
  // missing" give "SID.txt is missing".
  void add(StickProblem problem, const std::string &rest) {
    into_.push_back({file_, problem, std::string(ParameterFileNames[file_]) + rest});
  }

 private:
  std::vector<StickFinding> &into_;
  std::size_t file_;
};

// Problems that only concern how the file was stored, not the value in it.
bool checkStorage(const StickFile &file, Findings &findings) {
  switch (file.state) {
    case StickFileState::Present:
      if (file.links > 1) {
        // Checked here, not only when writing: a stick that passes `show`
        // must be one the editor can write to.
        findings.add(
            StickProblem::HardLinked,
            " has " + std::to_string(file.links) +
                " names (a hard link to another file); the editor refuses to write it, since "
                "that would change the other file too");
      }
      // A hard link is recorded but does not end the check, because the contents can still be read
      // and judged.
      return true;
    case StickFileState::Missing:
      findings.add(StickProblem::Missing, " is missing");
      return false;
    case StickFileState::NotAFile:
      findings.add(StickProblem::NotAFile, " is not a regular file (a link, a folder or a device)");
      return false;
    case StickFileState::ReadFailed:
      findings.add(StickProblem::ReadFailed,
                   " could not be read: " + inOutErrorMessage(file.errorNumber) + " (error " +
                       std::to_string(file.errorNumber) + ")");
      return false;
    case StickFileState::TooLarge:
      findings.add(StickProblem::TooLarge, " is " + std::to_string(file.size) +
                                               " bytes, far too large for a parameter file");
      return false;
  }
  // Reached only with a state outside the enumerators; such a file counts as having no contents to
  // check.
  return false;
}

// Shared by the name and identifier checks so that both word these problems alike. The two are
// independent, and a text can get both findings.
void flagMarks(bool byteOrderMark, bool lineBreak, Findings &findings) {
  if (byteOrderMark) findings.add(StickProblem::ByteOrderMark, " starts with a byte-order mark");
  if (lineBreak) findings.add(StickProblem::LineBreak, " holds a line break");
}

// Flags a byte-order mark and line breaks; returns the text with a leading
// mark and trailing line breaks taken off, as an editor that added them meant it.
std::string_view checkMarks(std::string_view bytes, Findings &findings) {
  const bool mark = bytes.starts_with(ByteOrderMark);
  // Both marks are looked for before anything is stripped. The bytes EF BB BF followed by
  // "123\r\n" give two findings, and "123" is returned. A line break in the middle is flagged too
  // but stays in the text.
  flagMarks(mark, holdsLineBreak(bytes), findings);
  if (mark) bytes.remove_prefix(ByteOrderMark.size());
  while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n')) bytes.remove_suffix(1);
  return bytes;
}

void checkName(std::string_view bytes, Findings &findings) {
  const ServiceNameFaults faults = checkServiceNameText(bytes);
  flagMarks(faults.byteOrderMark, faults.lineBreak, findings);
  // Worded as short as the line break's: the long form ("..., which no
  // service name holds") was stored in 16-byte pieces, one ending in "nam",
  // which lintian takes for a misspelling.
  if (faults.controlCharacter)
    findings.add(StickProblem::ControlCharacter, " holds a control character");
  // A name of more characters than the box holds is more bytes than the
  // field too: the width finding below says it.
  if (bytes.size() != NameFieldWidth)
    findings.add(StickProblem::NameNotFieldWidth, " is " + std::to_string(bytes.size()) +
                                                      " bytes; the modulator reads exactly " +
                                                      std::to_string(NameFieldWidth));
  if (faults.notUtf8) findings.add(StickProblem::NameNotUtf8, " is not valid UTF-8");
}

// Returns the number even when it breaks a rule, so that the caller can still show what the file
// holds; only unreadable text gives no number.
std::optional<std::int32_t> checkIdentifier(std::string_view bytes, std::string_view field,
                                            Findings &findings) {
  const std::string_view text = checkMarks(bytes, findings);
  // The stripped text is what gets measured: "1234\r\n" counts as four characters, so it gets the
  // line break finding but not TooLong.
  const RangeCheck check = checkIdentifierText(text);
  const std::string rule = "the " + std::string(field) + " must be a whole number from " +
                           std::to_string(IdentifierFirst) + " to " +
                           std::to_string(IdentifierLast);
  switch (check.verdict) {
    case RangeVerdict::InRange:
      return check.value;
    // This verdict replaces InRange only, so the value itself is within the limits and just its
    // written form is too long.
    case RangeVerdict::TooLong:
      findings.add(StickProblem::TooLong, " holds " + std::to_string(text.size()) +
                                              " characters; the " + std::string(field) +
                                              " box holds at most " +
                                              std::to_string(IdentifierMaxCharacters));
      return check.value;
    case RangeVerdict::OutOfRange:
      findings.add(StickProblem::OutOfRange, " holds " + std::to_string(check.value) + "; " + rule);
      return check.value;
    case RangeVerdict::Unreadable:
      findings.add(StickProblem::NotAWholeNumber, " is not a readable whole number; " + rule);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::string_view stickProblemCode(StickProblem problem) {
  switch (problem) {
    case StickProblem::Missing:
      return "missing";
    case StickProblem::NotAFile:
      return "not-a-file";
    case StickProblem::ReadFailed:
      return "read-failed";
    case StickProblem::TooLarge:
      return "too-large";
    case StickProblem::HardLinked:
      return "hard-linked";
    case StickProblem::ByteOrderMark:
      return "byte-order-mark";
    case StickProblem::LineBreak:
      return "line-break";
    case StickProblem::ControlCharacter:
      return "control-character";
    case StickProblem::NameNotFieldWidth:
      return "not-11-bytes";
    case StickProblem::NameNotUtf8:
      return "not-utf-8";
    case StickProblem::NotAWholeNumber:
      return "not-a-whole-number";
    case StickProblem::OutOfRange:
      return "out-of-range";
    case StickProblem::TooLong:
      return "too-long";
  }
  return "unknown";
}

StickCheck checkStickFiles(const StickFiles &files) {
  StickCheck check;
  for (std::size_t i = 0; i < files.size(); ++i) {
    Findings findings(check.findings, i);
    // A file without contents gets only its storage finding, and its number stays empty. A missing
    // "SID.txt" is thus not also reported as an unreadable number.
    if (!checkStorage(files[i], findings)) continue;
    if (i == NameFile)
      checkName(files[i].bytes, findings);
    else
      check.numbers[i] = checkIdentifier(files[i].bytes, FieldNames[i], findings);
  }
  return check;
}

}  // namespace kestran
