#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestran::cli {

// One option of a command, GNU style: "--name TEXT", "--name=TEXT", "-n TEXT",
// "-nTEXT"; flags without a value may be bundled ("-yj"). A long name may be
// shortened to any prefix that names one option only.
struct OptionSpec {
  std::string_view longName;  // without the dashes
  char shortName = 0;         // 0: none
  std::string_view valueName; // empty for a flag; else shown in the help ("N", "TEXT")
  std::string_view help;
};

struct ParsedArguments {
  std::map<std::string, std::string, std::less<>> values;  // by long name; flags hold ""
  std::vector<std::string> operands;
  bool has(std::string_view longName) const { return values.find(longName) != values.end(); }
  std::optional<std::string> value(std::string_view longName) const;
};

struct ParseOutcome {
  ParsedArguments arguments;
  std::string error;  // empty on success; else a GNU-style reason ("unrecognized option '--x'")
};

// Options and operands may come in any order; "--" ends the options. An option
// given twice keeps its last value.
ParseOutcome ParseArguments(std::span<const std::string> arguments, std::span<const OptionSpec> options);

// The "Options:" lines of a help text, aligned.
std::string OptionHelp(std::span<const OptionSpec> options);

}  // namespace kestran::cli
