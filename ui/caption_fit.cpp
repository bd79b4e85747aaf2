#include "ui/caption_fit.h"

#include <QLabel>

#include <algorithm>
#include <limits>

namespace {

// Smallest point size tried; below it the fit is given up, not legibility.
constexpr qreal SmallestPointSize = 6.0;
constexpr qreal PointSizeStep = 0.5;

// The room a label's caption may fill: up to the panel's inner right edge,
// and down to the top of the nearest other control below it that shares
// some of that width.
QRect CaptionRoom(const QWidget *panel, const QLabel *label) {
  const QRect inside = panel->contentsRect();
  const QPoint at = label->pos();
  int bottom = inside.bottom() + 1;
  for (const QWidget *other : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
    const QRect place = other->geometry();
    const bool below = place.top() > at.y();
    const bool sharesWidth = place.right() >= at.x() && place.left() <= inside.right();
    if (other != label && below && sharesWidth) bottom = std::min(bottom, place.top());
  }
  return QRect(at, QPoint(inside.right(), bottom - 1));
}

// A label's captions in the order to measure them: the one it shows last, so
// that the label keeps the size hint of the caption it shows (the labels are
// sized to it next) and is left showing it.
QStringList MeasuringOrder(const CaptionLabel &entry) {
  QStringList captions = entry.captions;
  const QString shown = entry.label->text();
  if (captions.removeAll(shown) > 0) captions.append(shown);
  return captions;
}

// Stops at the first caption that does not fit: the next size down is tried.
bool AllFit(QWidget *panel, const QList<CaptionLabel> &labels, const QFont &font) {
  for (const CaptionLabel &entry : labels) {
    QLabel *label = entry.label;
    const QString shown = label->text();
    label->setFont(font);
    const QRect room = CaptionRoom(panel, label);
    bool fits = true;
    for (const QString &caption : MeasuringOrder(entry)) {
      label->setText(caption);
      const QSize need = label->sizeHint();
      fits = need.width() <= room.width() && need.height() <= room.height();
      if (!fits) break;
    }
    label->setText(shown);
    if (!fits) return false;
  }
  return true;
}

}  // namespace

void FitCaptionFont(QWidget *panel, const QList<CaptionLabel> &labels) {
  if (labels.isEmpty()) return;
  QFont font = labels.first().label->font();
  if (font.pointSizeF() <= 0) font.setPointSizeF(QFontInfo(font).pointSizeF());
  while (!AllFit(panel, labels, font) && font.pointSizeF() - PointSizeStep >= SmallestPointSize)
    font.setPointSizeF(font.pointSizeF() - PointSizeStep);
}

void GrowToHintHeight(const QList<QWidget *> &controls) {
  for (QWidget *control : controls)
    control->resize(control->width(), std::max(control->height(), control->sizeHint().height()));
}
