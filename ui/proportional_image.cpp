#include "ui/proportional_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace kestran {

ProportionalImage::ProportionalImage(QWidget *parent) : QWidget(parent) {}

void ProportionalImage::setPixmap(const QPixmap &pixmap) {
  pixmap_ = pixmap;
  update();
}

QRect ProportionalImage::pictureRect() const {
  if (pixmap_.isNull()) return {};
  const QSize natural = pixmap_.deviceIndependentSize().toSize();
  // Only ever shrink: a picture smaller than the control keeps its size.
  const bool fits = natural.width() <= width() && natural.height() <= height();
  return QRect(QPoint(0, 0), fits ? natural : natural.scaled(size(), Qt::KeepAspectRatio));
}

void ProportionalImage::paintEvent(QPaintEvent *) {
  if (pixmap_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The picture is drawn for a light window: its grey and blue lettering all
  // but vanish on a dark theme's panel. There it gets a light ground of its
  // own, so it reads the same on every palette.
  constexpr int LightestDarkPanel = 191;
  if (palette().color(backgroundRole()).lightness() <= LightestDarkPanel)
    painter.fillRect(pictureRect(), LightGround);
  painter.drawPixmap(pictureRect(), pixmap_);
}

QPoint ProportionalImage::devicePosition(const QMouseEvent *event) const {
  // The device pixel under the pointer. The platform reports device pixel p
  // as p / ratio; multiplying back may land a hair below p, hence the tolerance.
  const qreal ratio = devicePixelRatioF();
  const QPointF logical = event->position();
  return QPoint(qFloor(logical.x() * ratio + 1e-6), qFloor(logical.y() * ratio + 1e-6));
}

void ProportionalImage::setLinkBand(int firstDeviceX, int lastDeviceX) {
  linkBandFirst_ = firstDeviceX;
  linkBandLast_ = lastDeviceX;
  // Moves without a button pressed reach the control only when it asks.
  setMouseTracking(true);
}

void ProportionalImage::showCursorFor(QPoint devicePosition) {
  const bool inBand = devicePosition.x() >= linkBandFirst_ && devicePosition.x() <= linkBandLast_;
  if (inBand)
    setCursor(Qt::PointingHandCursor);
  else
    unsetCursor();
}

void ProportionalImage::mousePressEvent(QMouseEvent *event) {
  const QPoint device = devicePosition(event);
  showCursorFor(device);
  emit mousePressed(event->button(), event->modifiers(), device);
}

void ProportionalImage::mouseMoveEvent(QMouseEvent *event) { showCursorFor(devicePosition(event)); }

void ProportionalImage::mouseDoubleClickEvent(QMouseEvent *event) {
  // Qt delivers the second press of a double click as this event only.
  mousePressEvent(event);
}

}  // namespace kestran
