#include "cli/command.h"
#include "cli/console.h"
#include "cli/json.h"
#include "cli/value_options.h"
#include "core/parameters/profile.h"

#include <array>

namespace kestran::cli {
namespace {

constexpr std::array<OptionSpec, 1> Options{JsonOption};

int RunProfile(const ParsedArguments &arguments) {
  const CheckedValue checked = CheckProfile(arguments.operands.front(), "profile");
  if (!checked.refusal.empty()) return UsageError(ProfileCommand, checked.refusal);

  const int profile = checked.value;
  const ProfileParameters derived = DeriveProfile(profile);
  if (arguments.has("json")) {
    PrintResult(JsonLine({{"profile", profile},
                          {"serviceName", JsonText(derived.serviceName)},
                          {"tsId", JsonText(derived.tsId)},
                          {"serviceId", JsonText(derived.serviceId)}}));
  } else {
    PrintResult("Service name: " + derived.serviceName + "\nTS ID:        " + derived.tsId +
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
    RunProfile};

}  // namespace kestran::cli
