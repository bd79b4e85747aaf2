#pragma once

#include "platform/eject_outcome.h"

#include <filesystem>
#include <string>

namespace kestran::cli {

// Ejects the drive whose root is `root` and prints the outcome (one line, or a
// JSON object with the system's own words as "detail"; the line holds them
// only when `verbose`); ExitOk when it can be removed now, else ExitFailed.
int reportEject(const std::filesystem::path &root, bool json, bool verbose);

}  // namespace kestran::cli
