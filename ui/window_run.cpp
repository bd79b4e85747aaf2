#include "ui/window_run.h"

#include "platform/end_signal_notice.h"
#include "ui/main.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>

namespace kestran {

int runWindow(TForm1 &window) {
  // The window's own close: during a save it is kept until the save ends.
  EndSignalNotice endSignals([&window] { window.close(); });
#ifndef QT_NO_SESSIONMANAGER
  // Logging off or shutting down (Windows' WM_QUERYENDSESSION, an X11
  // session manager): a save in progress must not be cut. The session's end
  // is cancelled, where the session lets a program ask for that, and the
  // window closes once the save has ended.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                   [&window](QSessionManager &manager) {
                     if (!window.isSaving()) return;
                     if (manager.allowsInteraction()) manager.cancel();
                     window.close();
                   });
#endif
  window.show();
  const int status = QApplication::exec();
  if (!endSignals.arrived().empty()) {
    std::fflush(stdout);
    endSignals.deliver();
  }
  return status;
}

}  // namespace kestran
