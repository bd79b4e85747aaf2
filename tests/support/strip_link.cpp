#include "support/strip_link.h"

#include "support/label_ink.h"

#include <QLabel>
#include <QTextDocumentFragment>
#include <QtTest>

QString stripText(const QLabel *strip) {
  return QTextDocumentFragment::fromHtml(strip->text()).toPlainText();
}

bool stripFits(const QLabel *strip) { return textShowsWhole(strip); }

bool clickStripLink(QLabel *strip) {
  // The link ends the message, on its last line: searched from the bottom
  // right, line by line.
  for (int y = strip->height() - 2; y >= 1; y -= 3) {
    for (int x = strip->width() - 1; x >= 0; x -= 2) {
      QTest::mouseMove(strip, QPoint(x, y));
      if (strip->cursor().shape() == Qt::PointingHandCursor) {
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        return true;
      }
    }
  }
  return false;
}
