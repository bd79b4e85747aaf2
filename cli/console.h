#pragma once

// The console as each system hands it over (prepareConsole) and paths given
// on the command line (pathFromArgument, pathText).
#include "platform/console.h"
#include "platform/path_text.h"

#include <string>
#include <string_view>

namespace kestran::cli {

// Results, for scripts and people, on standard output. A reader that went
// away (a closed pipe), a full disk or a closed standard output loses the
// text but never ends the program: a write in progress must finish, whoever
// listens. The failure is kept for finishOutput.
void printResult(std::string_view text);

// Records what the command has done that stays done (files written, a drive
// ejected), for the message when its result could not be printed.
void noteDone(std::string_view what);

// Closes standard output. When a result could not be handed over, says so
// on standard error, with what was done (noteDone), and returns ExitFailed
// instead of ExitOk: a script that got nothing must not read success.
// Returns `status` otherwise.
int finishOutput(int status);

// Messages for people on standard error, prefixed with the program's name.
void printMessage(std::string_view text);

}  // namespace kestran::cli
