#include "ui/save_button_filter.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <utility>

namespace kestran {

SaveButtonFilter::SaveButtonFilter(QAbstractButton *button, std::function<bool()> pressStopped)
    : QObject(button), button_(button), pressStopped_(std::move(pressStopped)) {
  button->installEventFilter(this);
}

bool SaveButtonFilter::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress && pressStopped_()) return true;
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
      button_->click();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kestran
