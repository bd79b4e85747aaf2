// The console on the POSIX systems: the arguments are the bytes given.
#include "platform/console.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kestran {

std::vector<std::string> prepareConsole(int argc, char **argv) {
  std::signal(SIGPIPE, SIG_IGN);
  // A standard descriptor closed by the caller (`>&-`) would be the next one
  // a file opens: a parameter file would then receive the results or the
  // messages. /dev/null takes its place, opened for reading so that the
  // results still fail to print there and the failure is reported.
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF) continue;
    const int flags = descriptor == STDERR_FILENO ? O_WRONLY : O_RDONLY;
    if (::open("/dev/null", flags) != descriptor) break;
  }
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void reachStartingConsole() {}

bool writeToStream(std::FILE *stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

bool standardInputIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

}  // namespace kestran
