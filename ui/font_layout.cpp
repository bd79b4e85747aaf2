#include "ui/font_layout.h"

#include "ui/drawn_ink.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace kestran {

int layOutColumn(const QList<ColumnPlace> &places) {
  QList<ColumnPlace> column = places;
  std::stable_sort(column.begin(), column.end(), [](const ColumnPlace &a, const ColumnPlace &b) {
    return a.design.top() < b.design.top();
  });
  // The lowest bottom so far, as the design had it and as placed now.
  int shift = 0;
  int rowTop = -1;
  int designBottom = 0;
  int placedBottom = 0;
  for (const ColumnPlace &place : column) {
    // Controls side by side on one design row (the same top) move together;
    // a lower row starts below everything placed above it.
    if (place.design.top() > rowTop) {
      rowTop = place.design.top();
      shift = std::max(shift, placedBottom - rowTop);
    }
    const QRect placed(place.design.topLeft() + QPoint(0, shift), place.size);
    place.control->setGeometry(placed);
    designBottom = std::max(designBottom, place.design.bottom() + 1);
    placedBottom = std::max(placedBottom, placed.bottom() + 1);
  }
  return std::max(0, placedBottom - designBottom);
}

namespace {

// How far right and down from the top left of its line the letters of
// `text` put ink, in units: less than the line's height where they have no
// descenders, more where a font's brackets reach below its own descent
// (Cantarell), and on the screen's own pixels (drawnInk).
QSize lettersInk(const QFont &font, const QString &text, qreal ratio) {
  const QFontMetrics metrics(font);
  // Room beyond the line too: some fonts' brackets reach below their
  // descent, or past their advance.
  const QRect line(0, 0, metrics.horizontalAdvance(text) + metrics.height(), 2 * metrics.height());
  const QSize ink = drawnInk(line.size(), ratio, [&](QPainter &painter) {
    // As a label draws its caption: from the top left of its rectangle.
    painter.setFont(font);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, text);
  });
  return ink.isEmpty() ? QSize(0, metrics.ascent()) : ink;
}

}  // namespace

QSize fitCaption(QLabel *label, int room) {
  // Drawn from the top, so that the letters stand where a full line would
  // put them however tall the label is.
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(false);
  const QSize line = label->sizeHint();
  const QMargins margins = label->contentsMargins();
  const int frame = margins.top() + margins.bottom() + 2 * label->margin();
  const QSize ink = lettersInk(label->font(), label->text(), label->devicePixelRatioF());
  const int letters = ink.height();
  const int width =
      std::max(line.width(), ink.width() + margins.left() + margins.right() + 2 * label->margin());
  if (width <= room) return QSize(width, letters + frame);
  // The last line's letters may reach below it as the one line's do.
  label->setWordWrap(true);
  const int belowLastLine = std::max(0, letters - QFontMetrics(label->font()).height());
  return QSize(room, label->heightForWidth(room) + belowLastLine);
}

}  // namespace kestran
