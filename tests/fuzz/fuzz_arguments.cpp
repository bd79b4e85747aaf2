// Reads any command line after `write` the way kestran-params does:
// QCommandLineParser, with each argument carried through QString and back.
// Besides crashes and sanitizer reports it fails when an argument does not
// come back as the very bytes it was (a folder whose name is not UTF-8 would
// then be lost), when an operand or value is not taken whole from the
// arguments (an operand must be an argument, a value an argument or what
// follows its option inside one), or when a refusal gives no reason.
//
// Input: the arguments, separated by NUL bytes.
#include "cli/arguments.h"
#include "cli/command.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::vector<std::string> arguments;
  std::string_view rest(reinterpret_cast<const char *>(data), size);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    arguments.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }

  for (const std::string &argument : arguments) {
    if (kestran::cli::argumentBytes(kestran::cli::argumentText(argument)) != argument) std::abort();
  }

  const kestran::cli::ParseOutcome outcome =
      kestran::cli::parseArguments(arguments, kestran::cli::WriteCommand.options);
  if (!outcome.error.empty()) return 0;
  const auto isArgument = [&](const std::string &text) {
    return std::find(arguments.begin(), arguments.end(), text) != arguments.end();
  };
  const auto endsAnArgument = [&](const std::string &text) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [&](const std::string &argument) { return argument.ends_with(text); });
  };
  for (const std::string &operand : outcome.arguments.operands)
    if (!isArgument(operand)) std::abort();
  for (const auto &[name, value] : outcome.arguments.values)
    if (!value.empty() && !endsAnArgument(value)) std::abort();
  return 0;
}
