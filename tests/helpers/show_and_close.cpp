// The editor's start and end as a user who does not save sees them: the
// window opens, is shown on screen and is closed with its close box.
// tst_no_files_written runs it as a separate process. Prints "shown" once the
// window was on screen.
#include "ui/main.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstdio>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  TForm1 Form1;
  Form1.show();
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &Form1, [&] {
    if (!Form1.windowHandle() || !Form1.windowHandle()->isExposed()) return;
    poll.stop();
    std::puts("shown");
    std::fflush(stdout);
    // What the close box does: a close event, then the last window closed
    // ends the event loop.
    Form1.close();
  });
  poll.start(10);
  return application.exec();
}
