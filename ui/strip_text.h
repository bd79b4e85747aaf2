#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace kestran {

// The anchor of the strip's one link, Eject.
inline const QString StripLinkAnchor = QStringLiteral("eject");

// The strip's text as a label shows it: the message with its blanks as they
// are, wrapped at blanks where a line is full, and the link (`linkHtml`,
// already marked up; none when empty) after it.
QString stripHtml(const QString &message, const QString &linkHtml);

// The height that text takes at `width`, laid out as a label lays out its
// rich text, with its letters' ink as a screen of `ratio` pixels a unit
// draws it (the widget's devicePixelRatioF()).
qreal stripHtmlHeight(const QString &html, const QFont &font, int width, qreal ratio);

// A message whose %1 is `variable` (a root, a reason) with the link, fitted
// to `room` on a screen of `ratio` pixels a unit: only the variable part gives way, so the
// message's own words and the link always show whole. `shown` is the longest shortening of
// `variable` (by `elideMode`) with which everything fits. Of a path
// (`isPath`) only the part before its last separator gives way: the
// stick's name, its last part, always shows whole.
struct FittedStripText {
  QString html;
  QString shown;
};
FittedStripText fitStripText(const QString &message, const QString &variable,
                             const QString &linkHtml, const QFont &font, QSize room, qreal ratio,
                             Qt::TextElideMode elideMode, bool isPath = false);

// `text` with a line break allowed between the letters of each word too wide
// for a line of `width` (a stick's name with no blank in it), so that it
// wraps whole rather than running out of the strip.
QString breakableWords(const QString &text, const QFont &font, int width);

}  // namespace kestran
