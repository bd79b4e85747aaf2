#include "cli/stick_report.h"

#include "cli/json.h"
#include "cli/visible_text.h"
#include "core/stick/parameter_files.h"

#include <QJsonArray>

#include <algorithm>
#include <array>

namespace kestran::cli {
namespace {

// Indexed like ParameterFileNames: entry i is the caption of file i, and entry 0 must stay the
// service name.
constexpr std::array<std::string_view, 3> Captions{"Service name", "Service ID", "TS ID"};

// "ProgName.txt  Service name  " and the like, in columns.
std::string padded(std::string_view text, std::size_t width) {
  // Resizing pads a short text with blanks but also cuts a long one. "Service name" has 12
  // characters, so a width of 14 leaves two blanks after it; a caption of 14 or more would run
  // into the value.
  std::string column(text);
  column.resize(width, ' ');
  return column;
}

// These names go into the JSON as they stand, so changing one changes what scripts read. The text
// report derives its wording from them.
std::string_view stateName(StickFileState state) {
  switch (state) {
    case StickFileState::Present:
      return "present";
    case StickFileState::Missing:
      return "missing";
    case StickFileState::NotAFile:
      return "not-a-file";
    case StickFileState::ReadFailed:
      return "read-failed";
    case StickFileState::TooLarge:
      return "too-large";
  }
  return "unknown";
}

constexpr std::string_view NotFat32Code = "not-fat32";
constexpr std::string_view FormatNotCheckedCode = "format-not-checked";

// "the stick is formatted as exFAT, and the modulator reads only FAT32", as
// the files' problems are worded: one sentence without a full stop.
std::string formatProblemMessage(const StickFormat &format) {
  if (format.notChecked())
    return "the stick's format could not be checked, and the modulator reads only sticks "
           "formatted as FAT32";
  return "the stick is formatted as " + format.name +
         ", and the modulator reads only sticks formatted as FAT32";
}

// "FAT32", "exFAT", or the system's own words for a format not known here.
std::string formatText(const FileSystemFormat &format) {
  const StickFormat judged = judgeStickFormat(format);
  if (format.type.empty()) return "(not known)";
  if (judged.verdict == FormatVerdict::Unknown) {
    std::string text = format.type;
    if (!format.version.empty()) text += " " + format.version;
    return visibleBytes(text);
  }
  return visibleBytes(judged.name);
}

}  // namespace

std::string stickReportText(const StickReport &report) {
  const StickFiles &files = report.files;
  const StickCheck &check = report.check;
  std::string text = padded("Drive root", 28) + visiblePath(report.root) + "\n";
  text += padded("File system", 28) + formatText(report.format) + "\n";
  if (!report.volume.label.empty())
    text += padded("Label", 28) + visibleBytes(report.volume.label) + "\n";
  if (!report.volume.serial.empty())
    text += padded("Serial number", 28) + visibleBytes(report.volume.serial) + "\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const StickFile &file = files[i];
    text += padded(ParameterFileNames[i], 14) + padded(Captions[i], 14);
    if (file.state == StickFileState::Present) {
      text += i == 0 ? visibleName(file.bytes) : visibleBytes(file.bytes);
    } else {
      std::string state(stateName(file.state));
      std::replace(state.begin(), state.end(), '-', ' ');
      text += "(" + state + ")";
    }
    text += "\n";
  }
  if (report.formatIsProblem())
    text += "Problem: " + formatProblemMessage(judgeStickFormat(report.format)) + "\n";
  for (const StickFinding &finding : check.findings) text += "Problem: " + finding.message + "\n";
  if (report.ok()) {
    text += "All three files are as the editor writes them.\n";
  } else {
    const std::size_t count = check.findings.size() + (report.formatIsProblem() ? 1 : 0);
    text += std::to_string(count) + (count == 1 ? " problem" : " problems") + " found.\n";
  }
  return text;
}

std::string stickReportJson(const StickReport &report) {
  const StickFiles &files = report.files;
  const StickCheck &check = report.check;
  QJsonArray fileItems;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const StickFile &file = files[i];
    QJsonObject item{{"name", jsonText(ParameterFileNames[i])},
                     {"state", jsonText(stateName(file.state))}};
    if (file.state == StickFileState::Present || file.state == StickFileState::TooLarge)
      item.insert("size", static_cast<qint64>(file.size));
    if (file.state == StickFileState::Present) {
      item.insert("text", jsonText(file.bytes));
      item.insert("hex", hexBytes(file.bytes));
    }
    if (check.numbers[i]) item.insert("value", static_cast<qint64>(*check.numbers[i]));
    fileItems.append(item);
  }
  QJsonArray problemItems;
  if (report.formatIsProblem()) {
    const StickFormat format = judgeStickFormat(report.format);
    problemItems.append(QJsonObject{
        {"problem", jsonText(format.notChecked() ? FormatNotCheckedCode : NotFat32Code)},
        {"message", jsonText(formatProblemMessage(format))}});
  }
  for (const StickFinding &finding : check.findings) {
    problemItems.append(QJsonObject{{"file", jsonText(ParameterFileNames[finding.file])},
                                    {"problem", jsonText(stickProblemCode(finding.problem))},
                                    {"message", jsonText(finding.message)}});
  }
  return jsonLine({{"root", jsonText(report.root)},
                   {"rootHex", hexBytes(report.root)},
                   {"fileSystem", jsonTextOrNull(report.format.type)},
                   {"fileSystemVersion", jsonTextOrNull(report.format.version)},
                   {"label", jsonTextOrNull(report.volume.label)},
                   {"serial", jsonTextOrNull(report.volume.serial)},
                   {"ok", report.ok()},
                   {"files", fileItems},
                   {"problems", problemItems}});
}

}  // namespace kestran::cli
