#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace kestran {

// What a one-line edit box keeps of text put into it, however it came in
// (typed, pasted, dropped, from an input method), as the Windows one-line
// edit box does:
//  - only the first line of a text with line breaks ("CANAL 5\r\n" gives
//    "CANAL 5"), so no line break ever reaches a parameter file;
//  - no control character (a NUL, a tab, an escape, DEL: isControlCharacter),
//    which no parameter holds;
//  - never half a character: where the box's length limit (in UTF-16 units)
//    cut a surrogate pair, the whole character is left out;
//  - where a limit in UTF-8 bytes is given, no more than those bytes: what
//    would run past it is left out, whole characters at a time, so the box
//    shows exactly what a file of that many bytes will hold.
// It looks only at the part that changed, so the text around an insertion
// stays as it was. Install it with Install(); it follows the box's text.
class OneLineInput : public QValidator {
  Q_OBJECT

 public:
  // maxUtf8Bytes: 0 for no limit in bytes.
  static void install(QLineEdit *box, int maxUtf8Bytes = 0);

  State validate(QString &text, int &cursor) const override;

 private:
  OneLineInput(QLineEdit *box, int maxUtf8Bytes);

  QString accepted_;  // the box's text before the change being judged
  int maxUtf8Bytes_;
};

}  // namespace kestran
