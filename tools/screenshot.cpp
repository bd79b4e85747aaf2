// Renders the editor's window into a PNG for the README:
//   kestran-screenshot OUTPUT.png [es]
// With "es" the window is switched to Spanish first.
#include "ui/main.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: kestran-screenshot OUTPUT.png [es]\n");
    return 2;
  }
  TForm1 window;
  window.show();
  if (argc > 2 && QString::fromLocal8Bit(argv[2]) == QLatin1String("es")) {
    auto *language = window.findChild<QComboBox *>(QStringLiteral("Cbidioma"));
    language->setCurrentIndex(1);
    emit language->activated(1);
  }
  QApplication::processEvents();
  const bool saved = window.grab().save(QString::fromLocal8Bit(argv[1]));
  if (!saved) std::fprintf(stderr, "kestran-screenshot: could not write %s\n", argv[1]);
  return saved ? 0 : 1;
}
