#pragma once

#include <string>
#include <vector>

namespace kestran::cli {

// Runs the command line (without the program name) and returns the exit
// status: the program's own options (--help, --version) or the command it
// names, from the table of commands in command_dispatch.cpp.
int runCommandLine(const std::vector<std::string> &arguments);

}  // namespace kestran::cli
