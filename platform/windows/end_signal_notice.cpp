// End signals told through the event loop on Windows: the console's control
// handler runs on a thread of its own, notes the event and sets a Windows
// event that a QWinEventNotifier watches from the event loop. Ctrl+C and
// Ctrl+Break are answered as handled; closing the console window gives the
// program only a few seconds, which the handler spends waiting for the
// program to deliver() (a save then ends first). A program with a window but
// no console gets none of these: the end of the session reaches it as
// WM_QUERYENDSESSION, which Qt hands over as commitDataRequest.
#include "platform/end_signal_notice.h"

#include <QWinEventNotifier>

#include <windows.h>

#include <atomic>

namespace kestran {
namespace {

std::atomic<DWORD> firstEvent{0};
std::atomic<bool> anyArrived{false};
HANDLE wake = nullptr;
HANDLE delivered = nullptr;

// Windows ends a program a few seconds after these, whatever it answers.
constexpr DWORD EndingWait = 4500;

BOOL WINAPI noteAndWake(DWORD event) {
  if (!anyArrived.exchange(true)) firstEvent = event;
  if (wake) SetEvent(wake);
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return TRUE;
    default:
      if (delivered) WaitForSingleObject(delivered, EndingWait);
      // Windows' own handler then ends the program.
      return FALSE;
  }
}

}  // namespace

struct EndSignalNotice::Watch {
  std::unique_ptr<QWinEventNotifier> notifier;
};

EndSignalNotice::EndSignalNotice(std::function<void()> onArrival)
    : watch_(std::make_unique<Watch>()) {
  firstEvent = 0;
  anyArrived = false;
  // Auto-reset: each event wakes the loop once.
  wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  delivered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (wake) {
    watch_->notifier = std::make_unique<QWinEventNotifier>(wake);
    QObject::connect(watch_->notifier.get(), &QWinEventNotifier::activated,
                     [onArrival = std::move(onArrival)] { onArrival(); });
  }
  SetConsoleCtrlHandler(noteAndWake, TRUE);
}

EndSignalNotice::~EndSignalNotice() {
  SetConsoleCtrlHandler(noteAndWake, FALSE);
  if (delivered) SetEvent(delivered);
  watch_->notifier.reset();
  if (wake) CloseHandle(wake);
  wake = nullptr;
}

std::string EndSignalNotice::arrived() const {
  if (!anyArrived) return {};
  switch (firstEvent.load()) {
    case CTRL_C_EVENT:
      return "Ctrl+C";
    case CTRL_BREAK_EVENT:
      return "Ctrl+Break";
    default:
      return "the console's closing";
  }
}

void EndSignalNotice::deliver() {
  if (!anyArrived) return;
  const DWORD event = firstEvent;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    // The status of a console program ended by Ctrl+C.
    SetConsoleCtrlHandler(noteAndWake, FALSE);
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  }
  // The console is closing: the handler, released, lets Windows end the
  // program.
  if (delivered) SetEvent(delivered);
}

}  // namespace kestran
