// End events told through the event loop on Windows: the console's control
// handler (console_events.h), which runs on a thread of its own, sets a
// Windows event that a QWinEventNotifier watches from the event loop. A
// program with a window and no console gets none of them: the end of the
// session reaches it as WM_QUERYENDSESSION, which Qt hands over as
// QGuiApplication::commitDataRequest (ui/window_run.cpp).
#include "platform/end_signal_notice.h"

#include "platform/windows/console_events.h"

#include <QWinEventNotifier>

namespace kestran {

struct EndSignalNotice::Watch {
  HANDLE wake = nullptr;  // auto-reset: each event wakes the loop once
  std::unique_ptr<QWinEventNotifier> notifier;
};

EndSignalNotice::EndSignalNotice(std::function<void()> onArrival)
    : watch_(std::make_unique<Watch>()) {
  watch_->wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (watch_->wake) {
    watch_->notifier = std::make_unique<QWinEventNotifier>(watch_->wake);
    QObject::connect(watch_->notifier.get(), &QWinEventNotifier::activated,
                     [onArrival = std::move(onArrival)] { onArrival(); });
  }
  console_events::hold(watch_->wake);
}

EndSignalNotice::~EndSignalNotice() {
  console_events::restore();
  watch_->notifier.reset();
  if (watch_->wake) CloseHandle(watch_->wake);
}

std::string EndSignalNotice::arrived() const { return console_events::arrived(); }

void EndSignalNotice::deliver() { console_events::deliver(); }

}  // namespace kestran
