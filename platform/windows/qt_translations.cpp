// The program carries its Qt with it, and Qt's catalogues in `translations`
// beside it, as windeployqt lays them out: wherever the folder is unpacked,
// they are found.
#include "platform/qt_translations.h"

#include <QCoreApplication>

QString kestran::qtTranslationsFolder() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}
