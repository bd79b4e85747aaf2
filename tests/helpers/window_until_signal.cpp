// Run by tst_stuck_stick: the editor's window as the editor runs it
// (runWindow), saving at once to the stick KESTRAN_STICK names, if any. It
// prints "running" once its event loop runs, and "closed" when the window
// has closed and the loop ends, so that a test can tell a signal held and
// then delivered from one that ended the program at once.
#include "ui/folder_picker.h"
#include "ui/main.h"
#include "ui/window_run.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  TForm1 window;
  const QString stick = qEnvironmentVariable("KESTRAN_STICK");
  QTimer::singleShot(0, &window, [&window, stick] {
    std::puts("running");
    std::fflush(stdout);
    if (stick.isEmpty()) return;
    kestran::FolderPicker::setNextDirectory(stick);
    window.BsaveClick(window.findChild<QPushButton *>(QStringLiteral("Bsave")));
  });
  QObject::connect(&application, &QCoreApplication::aboutToQuit, [] {
    std::puts("closed");
    std::fflush(stdout);
  });
  return kestran::runWindow(window);
}
