#include "ui/font_layout.h"

#include <QFontMetrics>
#include <QImage>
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

// How far down from the top of its line the letters of `text` put ink: less
// than the line's height where they have no descenders, more where a font's
// brackets reach below its own descent (Cantarell). The font's figures round
// each glyph's outline, not the pixels antialiasing touches, so the line is
// drawn and looked at.
int lettersHeight(const QFont &font, const QString &text) {
  const QFontMetrics metrics(font);
  // Room below the line too: some fonts' brackets reach below their descent.
  QImage line(metrics.horizontalAdvance(text) + metrics.height(), 2 * metrics.height(),
              QImage::Format_ARGB32_Premultiplied);
  line.fill(Qt::transparent);
  {
    // As a label draws its caption: aligned to the top of its rectangle.
    QPainter painter(&line);
    painter.setFont(font);
    painter.drawText(line.rect().adjusted(metrics.height() / 2, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignTop, text);
  }
  for (int y = line.height() - 1; y >= 0; --y) {
    const auto *pixels = reinterpret_cast<const QRgb *>(line.constScanLine(y));
    for (int x = 0; x < line.width(); ++x)
      if (qAlpha(pixels[x]) != 0) return y + 1;
  }
  return metrics.ascent();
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
  const int letters = lettersHeight(label->font(), label->text());
  if (line.width() <= room) return QSize(line.width(), letters + frame);
  // The last line's letters may reach below it as the one line's do.
  label->setWordWrap(true);
  const int belowLastLine = std::max(0, letters - QFontMetrics(label->font()).height());
  return QSize(room, label->heightForWidth(room) + belowLastLine);
}

}  // namespace kestran
