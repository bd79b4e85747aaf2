#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestran::cli {

// Results, for scripts and people, on standard output. A reader that went
// away (a closed pipe), a full disk or a closed standard output loses the
// text but never ends the program: a write in progress must finish, whoever
// listens. The failure is kept for FinishOutput.
void PrintResult(std::string_view text);

// Records what the command has done that stays done (files written, a drive
// ejected), for the message when its result could not be printed.
void NoteDone(std::string_view what);

// Closes standard output. When a result could not be handed over, says so
// on standard error, with what was done (NoteDone), and returns ExitFailed
// instead of ExitOk: a script that got nothing must not read success.
// Returns `status` otherwise.
int FinishOutput(int status);

// Messages for people on standard error, prefixed with the program's name.
void PrintMessage(std::string_view text);

// Makes the console take UTF-8, ignores a closed pipe and fills a closed
// standard descriptor; returns the arguments after the program name (UTF-8
// on Windows, the bytes given elsewhere).
std::vector<std::string> PrepareConsole(int argc, char **argv);

// A path given on the command line (UTF-8 on Windows), and back.
std::filesystem::path PathFromArgument(const std::string &argument);
std::string PathText(const std::filesystem::path &path);

}  // namespace kestran::cli
