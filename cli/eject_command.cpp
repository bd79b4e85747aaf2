#include "cli/eject_command.h"

#include "cli/command.h"
#include "cli/console.h"
#include "cli/folder_operand.h"
#include "cli/json.h"
#include "cli/plan_words.h"
#include "cli/value_options.h"
#include "cli/visible_text.h"
#include "core/eject/eject_result_name.h"
#include "core/eject/eject_words.h"
#include "platform/drive_eject.h"

#include <array>

namespace kestran::cli {

namespace {

constexpr std::array<OptionDefinition, 2> Options{JsonOption, VerboseOption};

int runEject(const ParsedArguments &arguments) {
  int refusedWith = ExitUsage;
  std::optional<FolderCheck> check =
      resolveFolderOperand(EjectCommand, arguments.operands.front(), refusedWith);
  if (!check) return refusedWith;
  // A save may ask before it writes to the system disk; the system disk is
  // never ejected.
  if (check->verdict == SavePlan::Verdict::Ask)
    return usageError(EjectCommand, consoleWords(check->questions.front().fact) + " Not ejected.");
  const std::filesystem::path root = check->folder.root.path();
  // The folder held open to resolve the root would keep the stick busy.
  check.reset();
  return reportEject(root, arguments.has("json"), arguments.has("verbose"));
}

}  // namespace

QJsonObject ejectJson(const std::filesystem::path &root, const EjectOutcome &outcome) {
  const std::string rootText = pathText(root);
  return {{"root", jsonText(rootText)},
          {"rootHex", hexBytes(rootText)},
          {"result", jsonText(ejectResultName(outcome.result))},
          {"detail", jsonText(outcome.detail)}};
}

std::string ejectLine(const std::filesystem::path &root, const EjectOutcome &outcome,
                      bool verbose) {
  // The detail comes from the system (UDisks' own words), the root from
  // the stick's label: both are shown by the rule for outside text.
  const EjectWords words = ejectWords(outcome);
  std::string line =
      "Eject " + visiblePath(pathText(root)) + ": " + wordsLine(words.fact, words.advice);
  // A failure's words name the system's reason, the only one there is. Any
  // other outcome's reason (D-Bus' words for a disk service that does not
  // answer) is for whoever looks into it: on the line only when asked.
  if (verbose && outcome.result != EjectResult::Ejected && outcome.result != EjectResult::Failed &&
      !outcome.detail.empty())
    line += " (" + visibleBytes(outcome.detail) + ")";
  return line;
}

int reportEject(const std::filesystem::path &root, bool json, bool verbose) {
  const EjectOutcome outcome = ejectDriveHolding(root);
  if (outcome.result == EjectResult::Ejected) noteDone("the drive was ejected");
  printResult(json ? jsonLine(ejectJson(root, outcome)) : ejectLine(root, outcome, verbose) + "\n");
  return outcome.result == EjectResult::Ejected ? ExitOk : ExitFailed;
}

const Command EjectCommand{
    "eject",
    "FOLDER",
    "eject the drive holding FOLDER, as the system's own eject does",
    "Eject the drive that holds FOLDER, so the USB disk can be pulled out safely:\n"
    "{eject-way}\n"
    "The exit status is 1 when it was not ejected (a file on it is open, not\n"
    "allowed, not a drive the program can eject), with the reason; --verbose adds\n"
    "the system's own words, which the JSON always holds as \"detail\".\n",
    Options,
    runEject};

}  // namespace kestran::cli
