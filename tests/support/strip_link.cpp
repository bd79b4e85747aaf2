#include "support/strip_link.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QtTest>

QString StripText(const QLabel *strip) {
  return QTextDocumentFragment::fromHtml(strip->text()).toPlainText();
}

bool StripFits(const QLabel *strip) {
  if (strip->sizeHint().width() <= strip->width()) return true;
  qWarning("\"%s\" needs %d pixels, the strip has %d", qPrintable(StripText(strip)),
           strip->sizeHint().width(), strip->width());
  return false;
}

bool ClickStripLink(QLabel *strip) {
  const int y = strip->height() / 2;
  for (int x = strip->width() - 1; x >= 0; x -= 2) {
    QTest::mouseMove(strip, QPoint(x, y));
    if (strip->cursor().shape() == Qt::PointingHandCursor) {
      QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
      return true;
    }
  }
  return false;
}
