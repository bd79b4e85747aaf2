#include "ui/number_box_filter.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace kestran {

NumberBoxFilter::NumberBoxFilter(QObject *owner, Handlers handlers)
    : QObject(owner), handlers_(std::move(handlers)) {}

void NumberBoxFilter::watch(QLineEdit *box) { box->installEventFilter(this); }

bool NumberBoxFilter::eventFilter(QObject *watched, QEvent *event) {
  auto *box = qobject_cast<QLineEdit *>(watched);
  if (!box) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn:
      handlers_.focused(box);
      break;
    case QEvent::MouseButtonPress:
      handlers_.touched(box);
      break;
    case QEvent::KeyPress: {
      handlers_.touched(box);
      const auto *key = static_cast<QKeyEvent *>(event);
      // Shortcuts (Ctrl or Cmd, but not AltGr, which reports Ctrl+Alt on
      // Windows) and the Delete key are editing commands, not typed text.
      const Qt::KeyboardModifiers mods = key->modifiers();
      const bool shortcut = mods.testFlag(Qt::ControlModifier) && !mods.testFlag(Qt::AltModifier);
      if (shortcut || key->key() == Qt::Key_Delete) break;
      return handlers_.refusesTyped(box, key->text());
    }
    case QEvent::InputMethod:
      return handlers_.refusesTyped(box, static_cast<QInputMethodEvent *>(event)->commitString());
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) break;
      handlers_.left(box, reason);
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kestran
