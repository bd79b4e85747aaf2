// Reports Qt's own texts as the editor shows them once Spanish is chosen in
// its window, and where Qt's Spanish catalogue is looked for:
//   kestran-qt-texts
//   catalogue: /usr/share/qt6/translations/qtbase_es.qm
//   Qt's texts: Aceptar, Cancelar
// script/package-check runs it on the system the package is installed on.
#include "ui/main.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

#include <cstdio>

int main(int argc, char *argv[]) {
  QApplication application(argc, argv);
  TForm1 window;
  window.show();
  auto *language = window.findChild<QComboBox *>(QStringLiteral("Cbidioma"));
  language->setCurrentIndex(1);
  emit language->activated(1);

  const QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  std::printf("catalogue: %s/qtbase_es.qm\nQt's texts: %s, %s\n",
              qPrintable(kestran::qtTranslationsFolder()),
              qPrintable(buttons.button(QDialogButtonBox::Ok)->text()),
              qPrintable(buttons.button(QDialogButtonBox::Cancel)->text()));
  return 0;
}
