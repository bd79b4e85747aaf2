#pragma once

class QTranslator;
class QObject;

// Qt's own texts (the folder picker's buttons and labels, the message boxes'
// buttons, the edit boxes' context menus) in the window's language. Qt's
// Spanish catalogue travels inside the program's resources; it is read the
// first time Spanish is applied, never at start-up, and it is taken out again
// when English is applied.
class QtTexts {
 public:
  // The catalogue, once read, is a child of owner and goes with it.
  explicit QtTexts(QObject *owner) : owner_(owner) {}
  QtTexts(const QtTexts &) = delete;
  QtTexts &operator=(const QtTexts &) = delete;

  // language: an index of kestran::LanguageIndex. True when Qt's texts
  // changed language.
  bool apply(int language);

 private:
  QObject *owner_;
  QTranslator *spanish_ = nullptr;
  bool installed_ = false;
};
