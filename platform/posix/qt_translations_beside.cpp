// On macOS the program carries its Qt with it in its bundle, and Qt's
// catalogues in `translations` beside the program, as on Windows: wherever
// the bundle is copied, they are found.
#include "platform/qt_translations.h"

#include <QCoreApplication>

QString kestran::qtTranslationsFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}
