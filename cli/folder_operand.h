#pragma once

#include "cli/command.h"
#include "core/stick/drive_root.h"

#include <optional>
#include <string>

namespace kestran::cli {

// The drive root for the FOLDER operand of `command`, by the window's rules
// (ResolveChosenFolder). When FOLDER is no existing folder, or is one of the
// folders that only hold the mount points of drives, says why on standard
// error and gives nothing: the command then ends with ExitUsage.
std::optional<ChosenFolder> resolveFolderOperand(const Command &command, const std::string &folder);

}  // namespace kestran::cli
