#pragma once

#include "identity.h"
#include "cli/arguments.h"

#include <span>
#include <string>
#include <string_view>

namespace kestran::cli {

inline constexpr std::string_view ProgramName = kestran::CommandLineProgramName;

// 0: all good; 1: a file could not be written or a check found a problem;
// 2: wrong usage, nothing done; 3: write --eject wrote and checked all three
// files, but the drive was not ejected (the stick is ready, only not safe to
// pull out yet).
enum ExitStatus { ExitOk = 0, ExitFailed = 1, ExitUsage = 2, ExitNotEjected = 3 };

// One command of the program. A new command is one more of these, listed in
// Commands (command_dispatch.cpp).
struct Command {
  std::string_view name;
  std::string_view operand;      // the one operand it takes ("N", "FOLDER"); empty: none
  std::string_view summary;      // one line for the program's list of commands
  std::string_view description;  // the command's help between its usage line and its options
  std::span<const OptionDefinition> options;  // without --help, which every command has
  int (*run)(const ParsedArguments &arguments);
};

extern const Command ProfileCommand;
extern const Command WriteCommand;
extern const Command ShowCommand;
extern const Command EjectCommand;
extern const Command BatchCommand;

// Prints "kestran-params: <message>" and the hint to the command's help on
// standard error; returns ExitUsage.
int usageError(const Command &command, std::string_view message);

}  // namespace kestran::cli
