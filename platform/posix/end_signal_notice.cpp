// End signals told through the event loop on POSIX systems: the handler
// writes a byte into one end of a socket pair (write() is safe in a
// handler), and a QSocketNotifier on the other end calls back from the
// event loop.
#include "platform/end_signal_notice.h"

#include "platform/posix/end_signal_handler.h"

#include <QSocketNotifier>

#include <array>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kestran {

struct EndSignalNotice::Watch {
  std::array<int, 2> pair{-1, -1};  // the handler writes into [0], the loop reads [1]
  std::unique_ptr<QSocketNotifier> notifier;
};

EndSignalNotice::EndSignalNotice(std::function<void()> onArrival)
    : watch_(std::make_unique<Watch>()) {
  std::array<int, 2> &pair = watch_->pair;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.data()) == 0) {
    // A burst of signals must never block the handler, nor the loop's read.
    for (const int fd : pair) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    watch_->notifier = std::make_unique<QSocketNotifier>(pair[1], QSocketNotifier::Read);
    QObject::connect(watch_->notifier.get(), &QSocketNotifier::activated,
                     [readFd = pair[1], onArrival = std::move(onArrival)] {
                       char bytes[16];
                       while (::read(readFd, bytes, sizeof bytes) > 0) {
                       }
                       onArrival();
                     });
  }
  // Without a pair the signals are still held, and delivered at the end.
  end_signal_handler::hold(pair[0]);
}

EndSignalNotice::~EndSignalNotice() {
  end_signal_handler::restore();
  watch_->notifier.reset();
  for (const int fd : watch_->pair)
    if (fd >= 0) ::close(fd);
}

std::string EndSignalNotice::arrived() const {
  return end_signal_handler::nameOf(end_signal_handler::first());
}

void EndSignalNotice::deliver() { end_signal_handler::deliver(); }

}  // namespace kestran
