#include "support/failing_stdout.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

QString FailingStdout::whyMissing() const { return {}; }

QString FailingStdout::failureWords() const {
  switch (kind_) {
    case Full:
      return QStringLiteral("No space left on device");
    case Closed:
      return QStringLiteral("Bad file descriptor");
    case UnreadPipe:
      return QStringLiteral("Broken pipe");
  }
  return {};
}

void FailingStdout::giveTo(QProcess &process) {
  // In the child, between fork and exec: calls that are safe there only.
  process.setChildProcessModifier([kind = kind_] {
    if (kind == Full) {
      const int full = ::open("/dev/full", O_WRONLY);
      if (full < 0 || ::dup2(full, STDOUT_FILENO) < 0) ::_exit(99);
    } else if (kind == Closed) {
      ::close(STDOUT_FILENO);
    } else {
      int ends[2];
      if (::pipe(ends) != 0) ::_exit(99);
      ::close(ends[0]);
      ::dup2(ends[1], STDOUT_FILENO);
      // SIGPIPE as a freshly started program has it: not ignored, not blocked.
      struct sigaction byDefault {};
      byDefault.sa_handler = SIG_DFL;
      sigemptyset(&byDefault.sa_mask);
      ::sigaction(SIGPIPE, &byDefault, nullptr);
      sigset_t pipeSignal;
      sigemptyset(&pipeSignal);
      sigaddset(&pipeSignal, SIGPIPE);
      ::sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
    }
  });
}
