#pragma once

#include <string>
#include <vector>

namespace kestran::cli {

// Runs the command line (without the program name) and returns the exit status.
int runCommandLine(const std::vector<std::string> &arguments);

}  // namespace kestran::cli
