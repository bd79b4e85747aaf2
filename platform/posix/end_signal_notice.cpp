// End signals told through the event loop on POSIX systems: the handler
// writes the signal's number into one end of a socket pair (write() is safe
// in a handler), and a QSocketNotifier on the other end calls back from the
// event loop.
#include "platform/end_signal_notice.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestran {
namespace {

constexpr std::array<int, 3> EndSignals{SIGINT, SIGTERM, SIGHUP};

// The handler's end of the pair, and the first signal that arrived.
volatile std::sig_atomic_t wakeFd = -1;
volatile std::sig_atomic_t firstSignal = 0;

extern "C" void noteAndWake(int signal) {
  const int saved = errno;
  if (firstSignal == 0) firstSignal = signal;
  const char byte = static_cast<char>(signal);
  if (wakeFd >= 0) (void)::write(wakeFd, &byte, 1);
  errno = saved;
}

}  // namespace

struct EndSignalNotice::Watch {
  std::array<int, 2> pair{-1, -1};
  std::array<struct sigaction, EndSignals.size()> previous{};
  std::unique_ptr<QSocketNotifier> notifier;
  bool holding = false;

  void restore() {
    if (!holding) return;
    holding = false;
    for (std::size_t i = 0; i < EndSignals.size(); ++i)
      ::sigaction(EndSignals[i], &previous[i], nullptr);
  }
};

EndSignalNotice::EndSignalNotice(std::function<void()> onArrival)
    : watch_(std::make_unique<Watch>()) {
  firstSignal = 0;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, watch_->pair.data()) != 0) return;
  // A burst of signals must never block the handler.
  ::fcntl(watch_->pair[0], F_SETFL, ::fcntl(watch_->pair[0], F_GETFL) | O_NONBLOCK);
  ::fcntl(watch_->pair[1], F_SETFL, ::fcntl(watch_->pair[1], F_GETFL) | O_NONBLOCK);
  wakeFd = watch_->pair[0];
  watch_->notifier = std::make_unique<QSocketNotifier>(watch_->pair[1], QSocketNotifier::Read);
  const int readFd = watch_->pair[1];
  QObject::connect(watch_->notifier.get(), &QSocketNotifier::activated,
                   [readFd, onArrival = std::move(onArrival)] {
                     char bytes[16];
                     while (::read(readFd, bytes, sizeof bytes) > 0) {
                     }
                     onArrival();
                   });
  struct sigaction held {};
  held.sa_handler = noteAndWake;
  sigemptyset(&held.sa_mask);
  // Calls in progress go on rather than fail with EINTR.
  held.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < EndSignals.size(); ++i)
    ::sigaction(EndSignals[i], &held, &watch_->previous[i]);
  watch_->holding = true;
}

EndSignalNotice::~EndSignalNotice() {
  watch_->restore();
  wakeFd = -1;
  watch_->notifier.reset();
  for (const int fd : watch_->pair)
    if (fd >= 0) ::close(fd);
}

std::string EndSignalNotice::arrived() const {
  switch (firstSignal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return {};
  }
}

void EndSignalNotice::deliver() {
  const int signal = firstSignal;
  watch_->restore();
  if (signal == 0) return;
  // The signal's own default action ends the program, with the status a
  // shell reports for it (130 for SIGINT, ...).
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace kestran
