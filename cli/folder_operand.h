#pragma once

#include "cli/command.h"
#include "core/stick/save_plan.h"

#include <optional>
#include <string>
#include <vector>

namespace kestran::cli {

// Says on standard error why a plan refused (each refusal on a line of its
// own, then the hint to the command's help where the folder was the wrong
// one) and gives the exit status: ExitFailed where the stick itself stops
// the command (gone, or a name on it taken), ExitUsage otherwise.
int reportRefusals(const Command &command, const std::vector<PlanFinding> &refusals);

// The plan of the folder rules for the FOLDER operand of `command`, by the
// window's rules (checkFolder). When they refuse it, says why and gives
// nothing: the command then ends with `refusedWith`.
std::optional<FolderCheck> resolveFolderOperand(const Command &command, const std::string &folder,
                                                int &refusedWith);

}  // namespace kestran::cli
