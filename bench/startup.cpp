// Starts like the editor does (application object, one window, event loop) and
// quits as soon as the window's first frame has been painted, so that a runner
// can measure what the start costs up to that frame.
//
//   kestran-startup-bench editor   the editor's window TForm1
//   kestran-startup-bench floor    a bare 640 x 440 window with one label and
//                                  the window icon: the least any shipped Qt
//                                  window that shows text costs
#include "identity.h"
#include "ui/main.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Ends the event loop once the first paint event of the window has been
// handled: the quit is queued behind the rest of that repaint and its flush.
class QuitAfterFirstPaint : public QObject {
 public:
  explicit QuitAfterFirstPaint(QWidget *window) : window_(window) {}

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (!quitting_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == window_) {
      quitting_ = true;
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget *window_;
  bool quitting_ = false;
};

std::unique_ptr<QWidget> textFloor() {
  auto window = std::make_unique<QWidget>();
  window->resize(640, 440);
  auto *label = new QLabel(QStringLiteral("KESTRAN editor"), window.get());
  label->move(16, 16);
  // Every shipped program has a window icon; the floor loads the editor's the
  // ordinary Qt way, from its PNG files.
  QIcon icon;
  for (const int side : kestran::IconSizes)
    icon.addFile(QStringLiteral(":/floor/icons/icon-%1.png").arg(side), QSize(side, side));
  window->setWindowIcon(icon);
  return window;
}

}  // namespace

int main(int argc, char *argv[]) {
  const bool editor = argc == 2 && std::strcmp(argv[1], "editor") == 0;
  const bool floor = argc == 2 && std::strcmp(argv[1], "floor") == 0;
  if (!editor && !floor) {
    std::fprintf(stderr, "usage: %s editor|floor\n", argv[0]);
    return 2;
  }
  QApplication application(argc, argv);
  std::unique_ptr<QWidget> window = editor ? std::make_unique<TForm1>() : textFloor();
  QuitAfterFirstPaint quitter(window.get());
  application.installEventFilter(&quitter);
  window->show();
  return application.exec();
}
