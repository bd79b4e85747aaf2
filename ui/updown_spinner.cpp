#include "ui/updown_spinner.h"

#include "core/parameters/spinner_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>

namespace kestran {

UpDownSpinner::UpDownSpinner(QWidget *parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // Moves without a button reach the spinner too: one over a held arrow
  // tells that its release went elsewhere.
  setMouseTracking(true);
  repeatTimer_.setSingleShot(true);
  connect(&repeatTimer_, &QTimer::timeout, this, &UpDownSpinner::repeatTick);
}

void UpDownSpinner::setBuddy(QLineEdit *buddy) {
  if (filtered_) filtered_->removeEventFilter(this);
  buddy_ = buddy;
  filtered_ = buddy;
  if (buddy) buddy->installEventFilter(this);
}

void UpDownSpinner::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  setPosition(position_);
}

void UpDownSpinner::setPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  update();
}

void UpDownSpinner::writePosition() {
  if (buddy_) buddy_->setText(QString::number(position_));
}

int UpDownSpinner::readPosition() {
  if (!buddy_) return position_;
  const std::optional<std::int32_t> typed = kestran::readSpinnerText(
      buddy_->text().toStdString(), QLocale().groupSeparator().toStdString());
  if (typed) {
    const int held = std::clamp<std::int32_t>(*typed, minimum_, maximum_);
    // Written back only when it differs, so "05" stays "05" at position 5.
    if (held != position_) {
      setPosition(held);
      writePosition();
    }
  }
  return position_;
}

void UpDownSpinner::step(Button button) {
  // Disabled, it takes no step from anywhere: an arrow, a key, the wheel or
  // a screen reader.
  if (!isEnabled()) return;
  readPosition();
  const int moved = std::clamp(position_ + (button == Button::Up ? 1 : -1), minimum_, maximum_);
  if (moved != position_) {
    setPosition(moved);
    writePosition();
  }
  emit clicked(button);
}

std::optional<UpDownSpinner::Button> UpDownSpinner::arrowAt(QPoint point) const {
  if (!rect().contains(point)) return std::nullopt;
  return point.y() < height() / 2 ? Button::Up : Button::Down;
}

void UpDownSpinner::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || pressed_) return;
  pressed_ = arrowAt(event->position().toPoint());
  if (!pressed_) return;
  pointerOverPressed_ = true;
  repeatTimer_.start(schedule_.start());
  update();
}

void UpDownSpinner::mouseMoveEvent(QMouseEvent *event) {
  if (!pressed_) return;
  if (!event->buttons().testFlag(Qt::LeftButton)) {
    stopHolding();
    return;
  }
  const bool over = arrowAt(event->position().toPoint()) == pressed_;
  if (over != pointerOverPressed_) {
    pointerOverPressed_ = over;
    update();
  }
}

void UpDownSpinner::stopHolding() {
  if (!pressed_) return;
  pressed_.reset();
  repeatTimer_.stop();
  update();
}

bool UpDownSpinner::event(QEvent *event) {
  switch (event->type()) {
    case QEvent::UngrabMouse:       // another widget grabbed the mouse
    case QEvent::WindowBlocked:     // a modal dialog opened
    case QEvent::WindowDeactivate:  // another window took over
    case QEvent::EnabledChange:     // disabled while an arrow is held
      stopHolding();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void UpDownSpinner::hideEvent(QHideEvent *event) {
  stopHolding();
  QWidget::hideEvent(event);
}

void UpDownSpinner::repeatTick() {
  // A popup took the pointer: the press and its release now belong to it.
  if (QApplication::activePopupWidget()) {
    stopHolding();
    return;
  }
  if (!pressed_) return;
  const RepeatSchedule::Tick tick = schedule_.tick(pointerOverPressed_);
  repeatTimer_.start(tick.nextIntervalMs);
  if (tick.step) step(*pressed_);
}

void UpDownSpinner::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  const Button pressed = *pressed_;
  pressed_.reset();
  repeatTimer_.stop();
  update();
  if (arrowAt(event->position().toPoint()) == pressed) step(pressed);
}

bool UpDownSpinner::stepForWheel(QWheelEvent *event) {
  // One step per wheel event, whatever its size: away from the user is up.
  const int turn = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->pixelDelta().y();
  if (turn == 0) return false;
  step(turn > 0 ? Button::Up : Button::Down);
  return true;
}

void UpDownSpinner::wheelEvent(QWheelEvent *event) {
  if (stepForWheel(event))
    event->accept();
  else
    event->ignore();
}

bool UpDownSpinner::eventFilter(QObject *watched, QEvent *event) {
  if (!filtered_ || watched != filtered_.data()) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers held =
        key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && held == Qt::NoModifier) {
      step(key->key() == Qt::Key_Up ? Button::Up : Button::Down);
      return true;  // the key never reaches the box
    }
  } else if (event->type() == QEvent::Wheel) {
    return stepForWheel(static_cast<QWheelEvent *>(event));
  }
  return QWidget::eventFilter(watched, event);
}

void UpDownSpinner::paintEvent(QPaintEvent *) {
  QStylePainter painter(this);
  const int half = height() / 2;
  const struct {
    Button button;
    QRect rect;
    QStyle::PrimitiveElement arrow;
    bool canMove;
  } arrows[] = {
      {Button::Up, QRect(0, 0, width(), half), QStyle::PE_IndicatorSpinUp, position_ < maximum_},
      {Button::Down, QRect(0, half, width(), height() - half), QStyle::PE_IndicatorSpinDown,
       position_ > minimum_},
  };
  for (const auto &arrow : arrows) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = arrow.rect;
    option.state &= ~(QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (arrow.canMove && isEnabled()) option.state |= QStyle::State_Enabled;
    const bool sunken = pressed_ == arrow.button && pointerOverPressed_;
    option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonBevel, option);
    option.rect = arrow.rect.adjusted(2, 1, -2, -1);
    painter.drawPrimitive(arrow.arrow, option);
  }
}

}  // namespace kestran
