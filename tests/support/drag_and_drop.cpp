#include "support/drag_and_drop.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QWidget>
#include <QWindow>

Qt::DropAction dragAndDrop(QWidget *target, QPoint at, const QMimeData &data,
                           Qt::DropActions actions) {
  QWidget *top = target->window();
  QWindow *window = top->windowHandle();
  const QPoint position = target->mapTo(top, at);
  const Qt::MouseButtons buttons = Qt::LeftButton;

  QDragEnterEvent enter(position, actions, &data, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &enter);
  QDragMoveEvent move(position, actions, &data, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &move);
  if (!move.isAccepted() || move.dropAction() == Qt::IgnoreAction) {
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(window, &leave);
    return Qt::IgnoreAction;
  }
  QDropEvent drop(position, actions, &data, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &drop);
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}
