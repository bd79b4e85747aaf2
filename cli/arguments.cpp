#include "cli/arguments.h"

#include <algorithm>

namespace kestran::cli {
namespace {

const OptionSpec *FindShort(std::span<const OptionSpec> options, char name) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [&](const OptionSpec &option) { return option.shortName == name; });
  return found == options.end() ? nullptr : &*found;
}

// The option a long name or an unambiguous prefix of one stands for.
const OptionSpec *FindLong(std::span<const OptionSpec> options, std::string_view name, bool &ambiguous) {
  const OptionSpec *match = nullptr;
  bool several = false;
  for (const OptionSpec &option : options) {
    if (option.longName == name) {
      ambiguous = false;
      return &option;
    }
    if (!option.longName.starts_with(name)) continue;
    several = several || match != nullptr;
    match = &option;
  }
  ambiguous = several;
  return several ? nullptr : match;
}

}  // namespace

std::optional<std::string> ParsedArguments::value(std::string_view longName) const {
  const auto found = values.find(longName);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

ParseOutcome ParseArguments(std::span<const std::string> arguments, std::span<const OptionSpec> options) {
  ParseOutcome outcome;
  ParsedArguments &parsed = outcome.arguments;
  const auto fail = [&](std::string reason) {
    outcome.error = std::move(reason);
    return outcome;
  };

  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string &argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      parsed.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }

    if (argument.starts_with("--")) {
      const std::string_view body = std::string_view(argument).substr(2);
      const std::size_t equals = body.find('=');
      const std::string_view name = body.substr(0, equals);
      bool ambiguous = false;
      const OptionSpec *option = FindLong(options, name, ambiguous);
      if (ambiguous) return fail("option '--" + std::string(name) + "' is ambiguous");
      if (!option) return fail("unrecognized option '--" + std::string(name) + "'");
      const std::string shown = "--" + std::string(option->longName);
      if (option->valueName.empty()) {
        if (equals != std::string_view::npos) return fail("option '" + shown + "' doesn't allow an argument");
        parsed.values[std::string(option->longName)] = "";
      } else if (equals != std::string_view::npos) {
        parsed.values[std::string(option->longName)] = std::string(body.substr(equals + 1));
      } else if (i + 1 < arguments.size()) {
        parsed.values[std::string(option->longName)] = arguments[++i];
      } else {
        return fail("option '" + shown + "' requires an argument");
      }
      continue;
    }

    // One or more short options: "-y", "-yj", "-p5", "-p 5".
    for (std::size_t at = 1; at < argument.size(); ++at) {
      const OptionSpec *option = FindShort(options, argument[at]);
      if (!option) return fail(std::string("invalid option -- '") + argument[at] + "'");
      if (option->valueName.empty()) {
        parsed.values[std::string(option->longName)] = "";
        continue;
      }
      if (at + 1 < argument.size())
        parsed.values[std::string(option->longName)] = argument.substr(at + 1);
      else if (i + 1 < arguments.size())
        parsed.values[std::string(option->longName)] = arguments[++i];
      else
        return fail(std::string("option requires an argument -- '") + argument[at] + "'");
      break;
    }
  }
  return outcome;
}

std::string OptionHelp(std::span<const OptionSpec> options) {
  std::vector<std::string> lefts;
  std::size_t width = 0;
  for (const OptionSpec &option : options) {
    std::string left = option.shortName ? std::string("  -") + option.shortName + ", " : std::string(6, ' ');
    left += "--" + std::string(option.longName);
    if (!option.valueName.empty()) left += "=" + std::string(option.valueName);
    width = std::max(width, left.size());
    lefts.push_back(std::move(left));
  }
  std::string help;
  for (std::size_t i = 0; i < options.size(); ++i) {
    help += lefts[i] + std::string(width + 2 - lefts[i].size(), ' ') + std::string(options[i].help) + "\n";
  }
  return help;
}

}  // namespace kestran::cli
