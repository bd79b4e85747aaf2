#include "ui/updown_spinner.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionSpinBox>
#include <QStylePainter>

#include <algorithm>

UpDownSpinner::UpDownSpinner(QWidget *parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

void UpDownSpinner::setBuddy(QLineEdit *buddy) { buddy_ = buddy; }

void UpDownSpinner::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = std::max(minimum, maximum);
  setPosition(position_);
}

void UpDownSpinner::setPosition(int position) {
  position_ = std::clamp(position, minimum_, maximum_);
  update();
}

std::optional<UpDownSpinner::Button> UpDownSpinner::arrowAt(QPoint point) const {
  if (!rect().contains(point)) return std::nullopt;
  return point.y() < height() / 2 ? Button::Up : Button::Down;
}

void UpDownSpinner::step(Button button) {
  const int moved = std::clamp(position_ + (button == Button::Up ? 1 : -1), minimum_, maximum_);
  if (moved != position_) {
    setPosition(moved);
    if (buddy_) buddy_->setText(QString::number(position_));
  }
  emit clicked(button);
}

void UpDownSpinner::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = arrowAt(event->position().toPoint());
  update();
}

void UpDownSpinner::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  const Button pressed = *pressed_;
  pressed_.reset();
  update();
  if (arrowAt(event->position().toPoint()) == pressed) step(pressed);
}

void UpDownSpinner::paintEvent(QPaintEvent *) {
  QStylePainter painter(this);
  const int half = height() / 2;
  const struct {
    Button button;
    QRect rect;
    QStyle::PrimitiveElement arrow;
    bool enabled;
  } arrows[] = {
      {Button::Up, QRect(0, 0, width(), half), QStyle::PE_IndicatorSpinUp, position_ < maximum_},
      {Button::Down, QRect(0, half, width(), height() - half), QStyle::PE_IndicatorSpinDown,
       position_ > minimum_},
  };
  for (const auto &arrow : arrows) {
    QStyleOptionButton buttonOption;
    buttonOption.initFrom(this);
    buttonOption.rect = arrow.rect;
    buttonOption.state = QStyle::State_Raised;
    if (arrow.enabled && isEnabled()) buttonOption.state |= QStyle::State_Enabled;
    if (pressed_ == arrow.button) buttonOption.state |= QStyle::State_Sunken;
    painter.drawPrimitive(QStyle::PE_PanelButtonBevel, buttonOption);
    QStyleOption arrowOption = buttonOption;
    arrowOption.rect = arrow.rect.adjusted(2, 1, -2, -1);
    painter.drawPrimitive(arrow.arrow, arrowOption);
  }
}
