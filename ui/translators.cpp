#include "ui/translators.h"

#include <QCoreApplication>
#include <QTranslator>

namespace kestran {

bool Translators::apply(Language language) {
  const bool spanish = language == Spanish;
  applyOwn(spanish);
  const bool qtChanged = applyQt(spanish);
  // Installing and removing tell every widget to retranslate, through posted
  // events; they are delivered here and now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  return qtChanged;
}

void Translators::applyOwn(bool spanish) {
  if (spanish && !ownSpanish_) {
    ownSpanish_ = new QTranslator(owner_);
    if (!ownSpanish_->load(QStringLiteral(":/kestran/i18n/kestran_es.qm"))) {
      delete ownSpanish_;
      ownSpanish_ = nullptr;
      return;
    }
  }
  if (!ownSpanish_) return;
  if (spanish)
    QCoreApplication::installTranslator(ownSpanish_);
  else
    QCoreApplication::removeTranslator(ownSpanish_);
}

bool Translators::applyQt(bool spanish) {
  if (spanish == qtInstalled_) return false;
  if (spanish && !qtSpanish_) {
    qtSpanish_ = new QTranslator(owner_);
    const QString folder = folder_.isEmpty() ? kestran::qtTranslationsFolder() : folder_;
    if (!qtSpanish_->load(QStringLiteral("qtbase_es"), folder)) {
      delete qtSpanish_;
      qtSpanish_ = nullptr;
      return false;
    }
  }
  qtInstalled_ = spanish ? QCoreApplication::installTranslator(qtSpanish_)
                         : !QCoreApplication::removeTranslator(qtSpanish_);
  return true;
}

}  // namespace kestran
