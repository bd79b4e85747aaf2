#pragma once

#include "platform/qt_translations.h"

#include <QString>

#include <utility>

class QTranslator;
class QObject;

namespace kestran {

// Qt's own texts (the folder picker's buttons and labels, the message boxes'
// buttons, the edit boxes' context menus) in the window's language. Qt's
// Spanish catalogue, qtbase_es.qm, is read from a folder the first time
// Spanish is applied, never at start-up, and it is taken out again when
// English is applied. Without it Qt's texts stay English.
class QtTexts {
 public:
  // The catalogue, once read, is a child of owner and goes with it. folder:
  // where the catalogue is read from; empty for kestran::QtTranslationsFolder(),
  // asked only when the catalogue is needed.
  explicit QtTexts(QObject *owner, QString folder = {})
      : owner_(owner), folder_(std::move(folder)) {}
  QtTexts(const QtTexts &) = delete;
  QtTexts &operator=(const QtTexts &) = delete;

  // language: a kestran::Language. True when Qt's texts
  // changed language; false too when Spanish was asked for and its
  // catalogue could not be read (it is looked for again the next time).
  bool apply(int language);

 private:
  QObject *owner_;
  QString folder_;
  QTranslator *spanish_ = nullptr;
  bool installed_ = false;
};

}  // namespace kestran
