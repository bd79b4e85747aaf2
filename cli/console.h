#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestran::cli {

// Results, for scripts and people, on standard output. A reader that went
// away (a closed pipe) loses the text but never ends the program: a write
// in progress must finish, whoever listens.
void PrintResult(std::string_view text);

// Messages for people on standard error, prefixed with the program's name.
void PrintMessage(std::string_view text);

// Makes the console take UTF-8 and ignores a closed pipe; returns the
// arguments after the program name as UTF-8.
std::vector<std::string> PrepareConsole(int argc, char **argv);

// A path given on the command line (UTF-8 on Windows), and back.
std::filesystem::path PathFromArgument(const std::string &argument);
std::string PathText(const std::filesystem::path &path);

}  // namespace kestran::cli
