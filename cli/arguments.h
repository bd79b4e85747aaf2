#pragma once

#include <QString>

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestran::cli {

// One option of a command: "--name TEXT", "--name=TEXT", "-n TEXT", "-nTEXT";
// flags without a value may be bundled ("-yj").
struct OptionDefinition {
  std::string_view longName;   // without the dashes
  char shortName = 0;          // 0: none
  std::string_view valueName;  // empty for a flag; else shown in the help ("N", "TEXT")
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
  std::string error;  // empty on success; else one line saying what is wrong, as given by Qt
};

// Reads the arguments after a command word with QCommandLineParser. Options
// and operands may come in any order; "--" ends the options. An option given
// twice keeps its last value. Values and operands come back with exactly the
// bytes they were given as.
ParseOutcome parseArguments(std::span<const std::string> arguments,
                            std::span<const OptionDefinition> options);

// The "Options:" lines of a help text, aligned. Ours, not Qt's helpText():
// that one begins with a usage line of its own and cannot show the command
// word, and the manual page and README are written against this layout.
std::string optionHelp(std::span<const OptionDefinition> options);

// QString holds text, a POSIX argument holds bytes that need not be UTF-8 (a
// folder named after a stick labelled in another encoding). Each byte that
// is no part of well-formed UTF-8 travels through Qt as a lone low surrogate,
// U+DC80 plus the byte, which no well-formed UTF-8 decodes to, and comes back
// as that byte. Qt's own decoding would turn it into U+FFFD and lose the name.
QString argumentText(std::string_view bytes);
// The bytes argumentText was given; a surrogate that it did not make becomes
// U+FFFD.
std::string argumentBytes(const QString &text);

}  // namespace kestran::cli
