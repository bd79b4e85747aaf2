#include "cli/folder_operand.h"

#include "cli/console.h"
#include "cli/plan_words.h"

#include <algorithm>

namespace kestran::cli {

int reportRefusals(const Command &command, const std::vector<PlanFinding> &refusals) {
  const bool stickStops = std::any_of(refusals.begin(), refusals.end(), [](const PlanFinding &f) {
    return f.kind == PlanFinding::Kind::StickGone || f.kind == PlanFinding::Kind::NameTaken;
  });
  if (stickStops) {
    for (const PlanFinding &refusal : refusals) printMessage(findingLine(refusal));
    return ExitFailed;
  }
  for (std::size_t i = 0; i + 1 < refusals.size(); ++i) printMessage(findingLine(refusals[i]));
  return usageError(command, findingLine(refusals.back()));
}

std::optional<FolderCheck> resolveFolderOperand(const Command &command, const std::string &folder,
                                                int &refusedWith) {
  FolderCheck check = checkFolder(pathFromArgument(folder));
  if (check.verdict == SavePlan::Verdict::Refuse) {
    refusedWith = reportRefusals(command, check.refusals);
    return std::nullopt;
  }
  return check;
}

}  // namespace kestran::cli
