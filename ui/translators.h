#pragma once

#include "platform/qt_translations.h"
#include "ui/text_table.h"

#include <QString>

#include <utility>

class QTranslator;
class QObject;

namespace kestran {

// The window's language for every text that is not the text table's: the
// program's own catalogue (kestran_es.qm, built into the program) and Qt's
// own texts (the folder picker's buttons and labels, the message boxes'
// buttons, the edit boxes' context menus). Both Spanish catalogues are read
// the first time Spanish is applied, never at start-up, and taken out again
// when English is applied; English is the texts' own language. Without Qt's
// catalogue Qt's texts stay English.
class Translators {
 public:
  // The catalogues, once read, are children of owner and go with it. folder:
  // where Qt's catalogue is read from; empty for kestran::qtTranslationsFolder(),
  // asked only when the catalogue is needed.
  explicit Translators(QObject *owner, QString folder = {})
      : owner_(owner), folder_(std::move(folder)) {}
  Translators(const Translators &) = delete;
  Translators &operator=(const Translators &) = delete;

  // Every widget has been told of the change when this returns, so that the
  // caller can set its own texts over Qt's right after. True when Qt's texts
  // changed language; false too when Spanish was asked for and Qt's catalogue
  // could not be read (it is looked for again the next time).
  bool apply(Language language);

 private:
  void applyOwn(bool spanish);
  bool applyQt(bool spanish);

  QObject *owner_;
  QString folder_;
  QTranslator *ownSpanish_ = nullptr;
  QTranslator *qtSpanish_ = nullptr;
  bool qtInstalled_ = false;
};

}  // namespace kestran
