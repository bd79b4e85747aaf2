#include "cli/command.h"
#include "cli/console.h"
#include "cli/json.h"
#include "cli/value_options.h"
#include "core/parameters/profile.h"

#include <array>

namespace kestran::cli {
namespace {

constexpr std::array<OptionDefinition, 1> Options{JsonOption};

// Needs at least one operand. A refusal ends the run through usageError before anything is
// derived, so checked.value is used only when it holds an accepted number.
int runProfile(const ParsedArguments &arguments) {
  const CheckedValue checked = checkProfile(arguments.operands.front(), "profile");
  if (!checked.refusal.empty()) return usageError(ProfileCommand, checked.refusal);

  const int profile = checked.value;
  const ProfileParameters derived = deriveProfile(profile);
  if (arguments.has("json")) {
    printResult(jsonLine({{"profile", profile},
                          {"serviceName", jsonText(derived.serviceName)},
                          {"tsId", jsonText(derived.tsId)},
                          {"serviceId", jsonText(derived.serviceId)}}));
  } else {
    printResult("Service name: " + derived.serviceName + "\nTS ID:        " + derived.tsId +
                "\nService ID:   " + derived.serviceId + "\n");
  }
  return ExitOk;
}

}  // namespace

const Command ProfileCommand{
    "profile",
    "N",
    "print the service name, TS ID and Service ID of profile N",
    "Print the service name, TS ID and Service ID that profile N (1 to 99) gives,\n"
    "as the editor's profile spinner fills them in.\n",
    Options,
    runProfile};

}  // namespace kestran::cli
