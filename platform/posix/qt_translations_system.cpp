// Qt is a library of the system: its translations are the system's too, in
// the folder Qt was built to look in.
#include "platform/qt_translations.h"

#include <QLibraryInfo>

QString kestran::qtTranslationsFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
