#include "platform/windows/console_events.h"

#include <atomic>

namespace kestran::console_events {
namespace {

std::atomic<DWORD> arrivedEvent{0};
std::atomic<bool> anyArrived{false};
std::atomic<HANDLE> wakeEvent{nullptr};
HANDLE setEnded = nullptr;

// Windows ends a program a few seconds after these, whatever it answers.
constexpr DWORD EndingWait = 4500;

BOOL WINAPI noteConsoleEvent(DWORD event) {
  if (!anyArrived.exchange(true)) arrivedEvent = event;
  if (const HANDLE wake = wakeEvent.load()) SetEvent(wake);
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return TRUE;
    default:
      if (setEnded) WaitForSingleObject(setEnded, EndingWait);
      // Windows' own handler then ends the program.
      return FALSE;
  }
}

}  // namespace

void hold(HANDLE wake) {
  arrivedEvent = 0;
  anyArrived = false;
  wakeEvent = wake;
  if (!setEnded) setEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (setEnded) ResetEvent(setEnded);
  SetConsoleCtrlHandler(noteConsoleEvent, TRUE);
}

void restore() {
  wakeEvent = nullptr;
  if (setEnded) SetEvent(setEnded);
  SetConsoleCtrlHandler(noteConsoleEvent, FALSE);
}

std::string arrived() {
  if (!anyArrived) return {};
  switch (arrivedEvent.load()) {
    case CTRL_C_EVENT:
      return "Ctrl+C";
    case CTRL_BREAK_EVENT:
      return "Ctrl+Break";
    default:
      return "the console's closing";
  }
}

void deliver() {
  if (!anyArrived) return;
  const DWORD event = arrivedEvent;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    // The status of a console program ended by Ctrl+C.
    SetConsoleCtrlHandler(noteConsoleEvent, FALSE);
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  }
  // The console is closing: the handler, released, lets Windows end the
  // program.
  if (setEnded) SetEvent(setEnded);
}

}  // namespace kestran::console_events
