#pragma once

#include "platform/eject_outcome.h"

#include <filesystem>
#include <string>

namespace kestran::cli {

// Ejects the drive whose root is `root` and prints the outcome (one line, or a
// JSON object); ExitOk when it can be removed now, else ExitFailed.
int reportEject(const std::filesystem::path &root, bool json);

}  // namespace kestran::cli
