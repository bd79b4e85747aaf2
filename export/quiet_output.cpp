#include "export/quiet_output.h"

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <pthread.h>
#endif

namespace kestran {

#ifndef _WIN32
namespace {

// Holds SIGPIPE back on this thread while it lives. A write to a pipe without
// a reader then fails with EPIPE instead of ending the process; the SIGPIPE it
// raised is taken off the thread before the old signal mask comes back. A
// SIGPIPE that was already waiting beforehand is left for its owner.
class BrokenPipeGuard {
 public:
  BrokenPipeGuard() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    alreadyPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
  }
  ~BrokenPipeGuard() {
    const int savedErrno = errno;
    sigset_t pending;
    sigemptyset(&pending);
    if (!alreadyPending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
      int taken = 0;
      sigwait(&pipeOnly_, &taken);
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    errno = savedErrno;
  }
  BrokenPipeGuard(const BrokenPipeGuard &) = delete;
  BrokenPipeGuard &operator=(const BrokenPipeGuard &) = delete;

 private:
  sigset_t pipeOnly_;
  sigset_t previous_;
  bool alreadyPending_ = false;
};

}  // namespace
#endif

void PrintLineQuietly(std::FILE *stream, std::string_view line) {
  if (!stream) return;
#ifndef _WIN32
  const BrokenPipeGuard guard;
#endif
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
  // A failed write leaves the stream's error mark set; the next line tries
  // again from a clean state.
  std::clearerr(stream);
}

}  // namespace kestran
