#include "ui/strip_text.h"

#include <QFontMetrics>
#include <QSizeF>
#include <QTextDocument>

namespace kestran {
namespace {

// The room that text takes at `width`: the width of its widest line (a word
// longer than the width sticks out) and the height of all its lines.
QSizeF textRoom(const QString &html, const QFont &font, int width) {
  QTextDocument document;
  document.setDocumentMargin(0);
  document.setDefaultFont(font);
  document.setHtml(html);
  document.setTextWidth(width);
  return {document.idealWidth(), document.size().height()};
}

bool htmlFits(const QString &html, const QFont &font, QSize room) {
  const QSizeF needs = textRoom(html, font, room.width());
  return needs.width() <= room.width() && needs.height() <= room.height();
}

}  // namespace

QString stripHtml(const QString &message, const QString &linkHtml) {
  QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">") + message.toHtmlEscaped();
  if (!linkHtml.isEmpty())
    html += QStringLiteral(" <a href=\"%1\">%2</a>").arg(StripLinkAnchor, linkHtml);
  return html + QStringLiteral("</span>");
}

qreal stripHtmlHeight(const QString &html, const QFont &font, int width) {
  return textRoom(html, font, width).height();
}

FittedStripText fitStripText(const QString &message, const QString &variable,
                             const QString &linkHtml, const QFont &font, QSize room,
                             Qt::TextElideMode elideMode) {
  const auto htmlWith = [&](const QString &part) {
    return stripHtml(QString(message).replace(QStringLiteral("%1"), part), linkHtml);
  };
  QString shown = variable;
  if (!htmlFits(htmlWith(shown), font, room)) {
    const QFontMetrics metrics(font);
    int fitting = 0;
    int tooWide = metrics.horizontalAdvance(variable);
    shown = metrics.elidedText(variable, elideMode, 0);
    while (tooWide - fitting > 1) {
      const int width = (fitting + tooWide) / 2;
      const QString tried = metrics.elidedText(variable, elideMode, width);
      if (htmlFits(htmlWith(tried), font, room)) {
        fitting = width;
        shown = tried;
      } else {
        tooWide = width;
      }
    }
  }
  return {htmlWith(shown), shown};
}

}  // namespace kestran
