/*
 * Builds the text and the JSON report of a stick from the files as read and the findings of their
 * check. Both forms walk the files by index, and that index also picks the file name, the caption
 * and the checked number, so these lists must keep the same order. Text values pass through the
 * visible forms, while JSON carries the text together with its exact bytes in hexadecimal.
 */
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

}  // namespace

std::string stickReportText(std::string_view root, const StickFiles &files,
                            const StickCheck &check) {
  // 28 is the sum of the two 14-wide columns below, so the root lines up with the file values.
  std::string text = padded("Drive root", 28) + visiblePath(root) + "\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const StickFile &file = files[i];
    text += padded(ParameterFileNames[i], 14) + padded(Captions[i], 14);
    if (file.state == StickFileState::Present) {
      // Only the service name is padded with blanks, so only file 0 gets its trailing blanks
      // marked.
      text += i == 0 ? visibleName(file.bytes) : visibleBytes(file.bytes);
    } else {
      std::string state(stateName(file.state));
      // Turns the name used in JSON into words: "not-a-file" is shown as "(not a file)".
      std::replace(state.begin(), state.end(), '-', ' ');
      text += "(" + state + ")";
    }
    text += "\n";
  }
  for (const StickFinding &finding : check.findings) text += "Problem: " + finding.message + "\n";
  if (check.ok()) {
    text += "All three files are as the editor writes them.\n";
  } else {
    const std::size_t count = check.findings.size();
    text += std::to_string(count) + (count == 1 ? " problem" : " problems") + " found.\n";
  }
  return text;
}

std::string stickReportJson(std::string_view root, const StickFiles &files,
                            const StickCheck &check) {
  QJsonArray fileItems;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const StickFile &file = files[i];
    QJsonObject item{{"name", jsonText(ParameterFileNames[i])},
                     {"state", jsonText(stateName(file.state))}};
    // A file that is too large still reports its size, but not its text or bytes. The other states
    // leave the key out, so a reader must not expect "size" in each item.
    if (file.state == StickFileState::Present || file.state == StickFileState::TooLarge)
      item.insert("size", static_cast<qint64>(file.size));
    if (file.state == StickFileState::Present) {
      item.insert("text", jsonText(file.bytes));
      item.insert("hex", hexBytes(file.bytes));
    }
    // The key is left out when the check holds no number for this file.
    if (check.numbers[i]) item.insert("value", static_cast<qint64>(*check.numbers[i]));
    fileItems.append(item);
  }
  QJsonArray problemItems;
  for (const StickFinding &finding : check.findings) {
    // finding.file is an index into ParameterFileNames, not a name.
    problemItems.append(QJsonObject{{"file", jsonText(ParameterFileNames[finding.file])},
                                    {"problem", jsonText(stickProblemCode(finding.problem))},
                                    {"message", jsonText(finding.message)}});
  }
  return jsonLine({{"root", jsonText(root)},
                   {"rootHex", hexBytes(root)},
                   {"ok", check.ok()},
                   {"files", fileItems},
                   {"problems", problemItems}});
}

}  // namespace kestran::cli
