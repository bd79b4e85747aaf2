// A write to a pipe without a reader, on the POSIX systems: SIGPIPE would end
// the process.
#include "platform/broken_pipe.h"

#include <cerrno>
#include <csignal>
#include <pthread.h>

namespace kestran {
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

void withoutBrokenPipeSignal(const std::function<void()> &write) {
  const BrokenPipeGuard guard;
  write();
}

}  // namespace kestran
