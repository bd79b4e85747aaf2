#pragma once

#include "platform/eject_outcome.h"

#include <QJsonObject>

#include <filesystem>
#include <string>

namespace kestran::cli {

// Ejects the drive whose root is `root` and prints the outcome (one line, or a
// JSON object with the system's own words as "detail"; the line holds them
// only when `verbose`); ExitOk when it can be removed now, else ExitFailed.
int reportEject(const std::filesystem::path &root, bool json, bool verbose);

// The eject's outcome as a JSON object: root, rootHex, result and detail.
QJsonObject ejectJson(const std::filesystem::path &root, const EjectOutcome &outcome);

// The eject's outcome as its line, without the line break.
std::string ejectLine(const std::filesystem::path &root, const EjectOutcome &outcome, bool verbose);

}  // namespace kestran::cli
