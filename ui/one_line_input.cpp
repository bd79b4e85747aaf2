#include "ui/one_line_input.h"

#include "core/text/utf8.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace kestran {

namespace {

bool isLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Where `after` differs from `before`: after = before[0, start) + after[start,
// end) + before[before.size() - (after.size() - end), ...). The box puts its
// cursor at the end of what was inserted, which settles where a repeated
// character went; an edit that left the cursor elsewhere (an undo) is taken
// as the shortest change.
void changedPart(const QString &before, const QString &after, int cursor, int *start, int *end) {
  const int common =
      int(std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
          before.begin());
  const int tail = int(after.size()) - cursor;
  if (cursor >= 0 && tail >= 0 && tail <= before.size() &&
      QStringView(after).sliced(cursor) == QStringView(before).sliced(before.size() - tail)) {
    *end = cursor;
    *start = std::min({common, cursor, int(before.size()) - tail});
    return;
  }
  int suffix = 0;
  while (suffix < before.size() - common && suffix < after.size() - common &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  *start = common;
  *end = int(after.size()) - suffix;
}

}  // namespace

void OneLineInput::install(QLineEdit *box, int maxUtf8Bytes) {
  box->setValidator(new OneLineInput(box, maxUtf8Bytes));
}

OneLineInput::OneLineInput(QLineEdit *box, int maxUtf8Bytes)
    : QValidator(box), accepted_(box->text()), maxUtf8Bytes_(maxUtf8Bytes) {
  connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { accepted_ = text; });
}

QValidator::State OneLineInput::validate(QString &text, int &cursor) const {
  if (text == accepted_) return Acceptable;
  int start = 0;
  int end = 0;
  changedPart(accepted_, text, cursor, &start, &end);

  QStringView firstLine = QStringView(text).sliced(start, end - start);
  const auto lineBreak = std::find_if(firstLine.begin(), firstLine.end(), isLineBreak);
  firstLine = firstLine.first(lineBreak - firstLine.begin());
  // A control character (a NUL, a tab, an escape) is left out wherever it
  // stands; the text around it stays.
  QString printable = firstLine.toString();
  printable.removeIf([](QChar c) { return isControlCharacter(c.unicode()); });
  QStringView inserted = printable;
  // The length limit cut after the first half of a pair.
  if (!inserted.isEmpty() && inserted.back().isHighSurrogate() &&
      !(end < text.size() && text[end].isLowSurrogate()))
    inserted.chop(1);
  if (maxUtf8Bytes_ > 0) {
    // Whole characters (a letter with its accents) come off the end of what
    // was put in until the text fits.
    const qsizetype around = QStringView(text).first(start).toUtf8().size() +
                             QStringView(text).sliced(end).toUtf8().size();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, inserted.toString());
    characters.toEnd();
    while (!inserted.isEmpty() && around + inserted.toUtf8().size() > maxUtf8Bytes_)
      inserted = inserted.first(characters.toPreviousBoundary());
  }
  if (inserted.size() == end - start) return Acceptable;  // nothing was left out

  QString kept = text.first(start);
  kept += inserted;
  kept += QStringView(text).sliced(end);
  cursor = start + int(inserted.size());
  text = kept;
  return Acceptable;
}

}  // namespace kestran
