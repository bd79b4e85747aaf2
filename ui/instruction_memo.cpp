#include "ui/instruction_memo.h"

#include <QEvent>

namespace kestran {

InstructionMemo::InstructionMemo(QWidget *parent) : QPlainTextEdit(parent) {}

bool InstructionMemo::event(QEvent *event) {
  // A plain text box that was never shown guesses its vertical scroll bar
  // from the number of lines alone, so it shows the bar for any text of more
  // than one line. Shown, it lays the text out at the width the bar leaves,
  // finds that the text fits, hides the bar and lays all of it out again at
  // the full width. Polished (just before the window first shows it), the
  // memo has no bar; the text is laid out once at the full width, and when
  // it is shown the design's policy comes back: the bar appears only if the
  // text does not fit, as it would have.
  switch (event->type()) {
    case QEvent::Polish:
      if (!heldPolicy_ && !isVisible()) {
        heldPolicy_ = verticalScrollBarPolicy();
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      }
      break;
    case QEvent::Show:
      if (heldPolicy_) {
        setVerticalScrollBarPolicy(*heldPolicy_);
        heldPolicy_.reset();
      }
      break;
    default:
      break;
  }
  return QPlainTextEdit::event(event);
}

void InstructionMemo::mouseMoveEvent(QMouseEvent *event) {
  // A drag starts on a mouse move over the selection, and offers a move only
  // when the text is editable at that moment.
  const Qt::TextInteractionFlags flags = textInteractionFlags();
  setTextInteractionFlags(flags & ~Qt::TextEditable);
  QPlainTextEdit::mouseMoveEvent(event);
  setTextInteractionFlags(flags);
}

}  // namespace kestran
