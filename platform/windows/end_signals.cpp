// Held console events on Windows: Ctrl+C and Ctrl+Break are noted and
// answered as handled; closing the console window, logging off and shutting
// down give the program only a few seconds, which the handler spends waiting
// for the set to end.
#include "platform/end_signals.h"

#include <windows.h>

#include <atomic>

namespace kestran {
namespace {

std::atomic<DWORD> arrivedEvent{0};
std::atomic<bool> anyArrived{false};
HANDLE setEnded = nullptr;

// Windows ends a program a few seconds after these, whatever it answers.
constexpr DWORD EndingWait = 4500;

BOOL WINAPI noteConsoleEvent(DWORD event) {
  if (!anyArrived.exchange(true)) arrivedEvent = event;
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

EndSignalsHeld::EndSignalsHeld() {
  arrivedEvent = 0;
  anyArrived = false;
  setEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(noteConsoleEvent, TRUE);
}

EndSignalsHeld::~EndSignalsHeld() {
  if (setEnded) SetEvent(setEnded);
  SetConsoleCtrlHandler(noteConsoleEvent, FALSE);
}

std::string EndSignalsHeld::arrived() const {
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

void EndSignalsHeld::deliver() {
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

}  // namespace kestran
