#include "ui/strip_text.h"

#include "ui/drawn_ink.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSizeF>
#include <QTextBoundaryFinder>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace kestran {
namespace {

// The room that text takes at `width` on a screen of `ratio` pixels a unit:
// the width of its widest line (a word longer than the width sticks out)
// and the height of all its lines, or of its letters where those reach
// below the last line (drawnInk).
QSizeF textRoom(const QString &html, const QFont &font, int width, qreal ratio) {
  QTextDocument document;
  document.setDocumentMargin(0);
  document.setDefaultFont(font);
  document.setHtml(html);
  document.setTextWidth(width);
  const QSizeF laidOut(document.idealWidth(), document.size().height());
  // Room below the last line and beside the widest, where letters may reach.
  const QSize canvas(int(std::ceil(std::max<qreal>(laidOut.width(), width))) + 1,
                     int(std::ceil(laidOut.height())) + QFontMetrics(font).height());
  const QSize ink = drawnInk(canvas, ratio, [&](QPainter &painter) {
    // As a label draws its rich text.
    document.drawContents(&painter);
  });
  return {laidOut.width(), std::max<qreal>(laidOut.height(), ink.height())};
}

bool htmlFits(const QString &html, const QFont &font, QSize room, qreal ratio) {
  const QSizeF needs = textRoom(html, font, room.width(), ratio);
  return needs.width() <= room.width() && needs.height() <= room.height();
}

}  // namespace

QString stripHtml(const QString &message, const QString &linkHtml) {
  QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">") + message.toHtmlEscaped();
  if (!linkHtml.isEmpty())
    html += QStringLiteral(" <a href=\"%1\">%2</a>").arg(StripLinkAnchor, linkHtml);
  return html + QStringLiteral("</span>");
}

qreal stripHtmlHeight(const QString &html, const QFont &font, int width, qreal ratio) {
  return textRoom(html, font, width, ratio).height();
}

FittedStripText fitStripText(const QString &message, const QString &variable,
                             const QString &linkHtml, const QFont &font, QSize room, qreal ratio,
                             Qt::TextElideMode elideMode, bool isPath) {
  const auto htmlWith = [&](const QString &part) {
    return stripHtml(QString(message).replace(QStringLiteral("%1"), part), linkHtml);
  };
  QString head = variable;
  QString tail;
  if (isPath) {
    const qsizetype separator =
        std::max(variable.lastIndexOf(QLatin1Char('/')), variable.lastIndexOf(QLatin1Char('\\')));
    if (separator > 0 && separator + 1 < variable.size()) {
      head = variable.left(separator);
      tail = variable.mid(separator);
    }
  }
  QString shown = variable;
  if (!htmlFits(htmlWith(shown), font, room, ratio)) {
    const QFontMetrics metrics(font);
    int fitting = 0;
    int tooWide = metrics.horizontalAdvance(head);
    shown = metrics.elidedText(head, elideMode, 0) + tail;
    while (tooWide - fitting > 1) {
      const int width = (fitting + tooWide) / 2;
      const QString tried = metrics.elidedText(head, elideMode, width) + tail;
      if (htmlFits(htmlWith(tried), font, room, ratio)) {
        fitting = width;
        shown = tried;
      } else {
        tooWide = width;
      }
    }
  }
  return {htmlWith(shown), shown};
}

QString breakableWords(const QString &text, const QFont &font, int width) {
  static const QChar zeroWidthSpace(0x200B);
  const QFontMetrics metrics(font);
  QString result;
  qsizetype wordStart = 0;
  const auto addWord = [&](qsizetype end) {
    const QString word = text.mid(wordStart, end - wordStart);
    if (metrics.horizontalAdvance(word) <= width) {
      result += word;
      return;
    }
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
    qsizetype from = 0;
    for (qsizetype at = letters.toNextBoundary(); at > 0; at = letters.toNextBoundary()) {
      if (from > 0) result += zeroWidthSpace;
      result += word.mid(from, at - from);
      from = at;
    }
  };
  for (qsizetype at = 0; at < text.size(); ++at) {
    if (!text.at(at).isSpace()) continue;
    addWord(at);
    result += text.at(at);
    wordStart = at + 1;
  }
  addWord(text.size());
  return result;
}

}  // namespace kestran
