#include "cli/command_dispatch.h"

#include "identity.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/help_text.h"
#include "cli/visible_text.h"

#include <array>
#include <vector>

namespace kestran::cli {
namespace {

const std::array<const Command *, 5> Commands{&ProfileCommand, &WriteCommand, &ShowCommand,
                                              &EjectCommand, &BatchCommand};

constexpr OptionDefinition HelpOption{"help", 'h', "", "display this help and exit"};
constexpr std::array<OptionDefinition, 2> ProgramOptions{
    HelpOption, OptionDefinition{"version", 0, "", "output version information and exit"}};

std::string usageLine(const Command &command) {
  std::string usage = "Usage: " + std::string(ProgramName) + " " + std::string(command.name);
  if (!command.options.empty()) usage += " [OPTION]...";
  // Appended, not " " + string: GCC 12 at -O2 warns falsely on that form.
  if (!command.operand.empty()) usage.append(1, ' ').append(command.operand);
  return usage + "\n";
}

std::string programHelp() {
  std::string help = "Usage: " + std::string(ProgramName) + " COMMAND [OPTION]... ARGUMENT\n";
  help +=
      "Write, check and show the three parameter files that the KESTRAN digital TV\n"
      "modulator reads from the root of a USB stick: ProgName.txt, SID.txt, TSID.txt.\n"
      "The rules are the editor window's own.\n\nCommands:\n";
  for (const Command *command : Commands) {
    std::string left = "  " + std::string(command->name) + " " + std::string(command->operand);
    left.resize(18, ' ');
    help += left + std::string(command->summary) + "\n";
  }
  // Appended, not "\n" + string: GCC 12 at -O2 warns falsely on that form.
  help.append(1, '\n').append(withSystemWords("{folder-operand}\n"));
  help += "\nOptions:\n" + optionHelp(ProgramOptions);
  help += "\nRun '" + std::string(ProgramName) +
          " COMMAND --help' for the options of a command.\n\n"
          "Exit status:\n"
          "  0  all good\n"
          "  1  a file could not be written, the drive was not ejected, 'show' found a\n"
          "     problem, or the result could not be printed\n"
          "  2  wrong usage (unknown option, refused value or folder); nothing written\n"
          "  3  'write --eject': all three files written and checked, but not ejected\n";
  return help;
}

std::vector<OptionDefinition> optionsWithHelp(const Command &command) {
  std::vector<OptionDefinition> options(command.options.begin(), command.options.end());
  options.push_back(HelpOption);
  return options;
}

std::string commandHelp(const Command &command) {
  return usageLine(command) + withSystemWords(command.description) + "\nOptions:\n" +
         optionHelp(optionsWithHelp(command));
}

int runCommand(const Command &command, const std::vector<std::string> &arguments) {
  const ParseOutcome outcome = parseArguments(arguments, optionsWithHelp(command));
  if (!outcome.error.empty()) return usageError(command, visibleBytes(outcome.error));
  if (outcome.arguments.has("help")) {
    printResult(commandHelp(command));
    return ExitOk;
  }
  const std::vector<std::string> &operands = outcome.arguments.operands;
  const std::size_t wanted = command.operand.empty() ? 0 : 1;
  if (operands.size() < wanted)
    return usageError(command, "missing " + std::string(command.operand));
  if (operands.size() > wanted)
    return usageError(command, "extra operand " + quotedVisible(operands[wanted]));
  return command.run(outcome.arguments);
}

int programUsageError(std::string_view message) {
  printMessage(message);
  printMessage("Try '" + std::string(ProgramName) + " --help' for more information.");
  return ExitUsage;
}

}  // namespace

int usageError(const Command &command, std::string_view message) {
  printMessage(message);
  printMessage("Try '" + std::string(ProgramName) + " " + std::string(command.name) +
               " --help' for more information.");
  return ExitUsage;
}

int runCommandLine(const std::vector<std::string> &arguments) {
  if (arguments.empty()) return programUsageError("missing command");
  const std::string &first = arguments.front();
  for (const Command *command : Commands) {
    if (first == command->name)
      return runCommand(*command, std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  }
  if (!first.starts_with("-")) return programUsageError("unknown command " + quotedVisible(first));

  const ParseOutcome outcome = parseArguments(arguments, ProgramOptions);
  if (!outcome.error.empty()) return programUsageError(visibleBytes(outcome.error));
  if (outcome.arguments.has("help")) {
    printResult(programHelp());
    return ExitOk;
  }
  if (outcome.arguments.has("version")) {
    printResult(std::string(ProgramName) + " (KESTRAN parameter editor) " + ProgramVersion + "\n");
    return ExitOk;
  }
  return programUsageError("missing command");
}

}  // namespace kestran::cli
