#include "ui/qt_texts.h"

#include "ui/text_table.h"

#include <QCoreApplication>
#include <QTranslator>

namespace kestran {

bool QtTexts::apply(int language) {
  const bool wanted = language == kestran::Spanish;
  if (wanted == installed_) return false;
  if (wanted && !spanish_) {
    spanish_ = new QTranslator(owner_);
    const QString folder = folder_.isEmpty() ? kestran::qtTranslationsFolder() : folder_;
    if (!spanish_->load(QStringLiteral("qtbase_es"), folder)) {
      delete spanish_;
      spanish_ = nullptr;
      return false;
    }
  }
  // Installing and removing tell every widget to retranslate its Qt texts,
  // through posted events; they are delivered here and now, so that whoever
  // applies a language can set its own texts over Qt's right after.
  installed_ = wanted ? QCoreApplication::installTranslator(spanish_)
                      : !QCoreApplication::removeTranslator(spanish_);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  return true;
}

}  // namespace kestran
