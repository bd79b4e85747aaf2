#include "cli/console.h"

#include "cli/command.h"
#include "platform/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kestran::cli {
namespace {

// The first failure to hand the results over (an errno value), and what was
// done before it, for the message at the end.
int outputError = 0;
std::string doneSoFar;

void noteOutputError(int error) {
  if (outputError == 0) outputError = error ? error : EIO;
}

}  // namespace

void printResult(std::string_view text) {
  errno = 0;
  if (!writeToStream(stdout, text)) noteOutputError(errno);
  errno = 0;
  if (std::fflush(stdout) != 0) noteOutputError(errno);
}

void printMessage(std::string_view text) {
  const std::string line = std::string(ProgramName) + ": " + std::string(text) + "\n";
  writeToStream(stderr, line);
  std::fflush(stderr);
}

void noteDone(std::string_view what) {
  if (!doneSoFar.empty()) doneSoFar += "; ";
  doneSoFar += what;
}

int finishOutput(int status) {
  // A disk full or a closed standard output shows only when the last buffer
  // is handed over, or when the descriptor is closed.
  errno = 0;
  if (std::fclose(stdout) != 0) noteOutputError(errno);
  if (outputError == 0) return status;
  std::string message =
      "the result could not be printed: " + std::string(std::strerror(outputError)) +
      " (standard output)";
  if (!doneSoFar.empty()) message += "; " + doneSoFar;
  printMessage(message);
  return status == ExitOk ? ExitFailed : status;
}

}  // namespace kestran::cli
