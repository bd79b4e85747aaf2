#include "support/label_ink.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// Room around the label where clipped ink would land.
constexpr int Spill = 60;

// Where `drawn` differs from `blank`, the same label without its text.
QRect inkOf(const QImage &drawn, const QImage &blank) {
  QRect ink;
  for (int y = 0; y < drawn.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
    const auto *ground = reinterpret_cast<const QRgb *>(blank.constScanLine(y));
    for (int x = 0; x < drawn.width(); ++x)
      if (line[x] != ground[x]) ink |= QRect(x, y, 1, 1);
  }
  return ink;
}

}  // namespace

namespace {

// The ink of the label's text in the pixels of its picture, which on a
// screen scaled above 96 dpi outnumber the label's units by `ratio`.
QRect textInkInPixels(const QLabel *label, qreal *ratio) {
  QLabel copy;
  copy.setFont(label->font());
  copy.setTextFormat(label->textFormat());
  copy.setWordWrap(label->wordWrap());
  copy.setAlignment(label->alignment());
  copy.setContentsMargins(label->contentsMargins());
  copy.setMargin(label->margin());
  copy.setIndent(label->indent());
  const int width = label->wordWrap() ? label->width() : label->width() + Spill;
  copy.resize(width, label->height() + Spill);
  const QImage blank = copy.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  copy.setText(label->text());
  const QPixmap drawn = copy.grab();
  *ratio = drawn.devicePixelRatio();
  return inkOf(drawn.toImage().convertToFormat(QImage::Format_ARGB32), blank);
}

}  // namespace

QRect textInk(const QLabel *label) {
  qreal ratio = 1;
  const QRect ink = textInkInPixels(label, &ratio);
  if (ink.isEmpty() || ratio == 1) return ink;
  return QRectF(ink.x() / ratio, ink.y() / ratio, ink.width() / ratio, ink.height() / ratio)
      .toAlignedRect();
}

bool textShowsWhole(const QLabel *label) {
  // Judged in the picture's pixels, where a letter's last pixel row is
  // inside or out, not rounded to the label's units.
  qreal ratio = 1;
  const QRect ink = textInkInPixels(label, &ratio);
  const QRect inside(QPoint(0, 0), (QSizeF(label->size()) * ratio).toSize());
  QString what;
  if (!ink.isEmpty() && !inside.contains(ink))
    what = QStringLiteral("its ink %1,%2 %3x%4 runs out of its %5x%6")
               .arg(ink.x())
               .arg(ink.y())
               .arg(ink.width())
               .arg(ink.height())
               .arg(label->width())
               .arg(label->height());
  // A wrapping label breaks lines at blanks only: a word longer than the
  // line would run out at the side, which its copy at the same width clips
  // as the label does. Its lines, laid out without a limit, tell.
  if (what.isEmpty() && label->wordWrap() && label->textFormat() == Qt::RichText) {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label->font());
    document.setHtml(label->text());
    document.setTextWidth(label->contentsRect().width());
    if (document.idealWidth() > label->contentsRect().width())
      what = QStringLiteral("a word %1 pixels wide runs out of its %2")
                 .arg(document.idealWidth())
                 .arg(label->contentsRect().width());
  }
  if (what.isEmpty()) return true;
  const QString text = label->textFormat() == Qt::RichText
                           ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                           : label->text();
  qWarning("%s \"%s\": %s", qPrintable(label->objectName()), qPrintable(text), qPrintable(what));
  return false;
}
