#include "ui/instruction_memo.h"

namespace kestran {

InstructionMemo::InstructionMemo(QWidget *parent) : QPlainTextEdit(parent) {}

void InstructionMemo::mouseMoveEvent(QMouseEvent *event) {
  // A drag starts on a mouse move over the selection, and offers a move only
  // when the text is editable at that moment.
  const Qt::TextInteractionFlags flags = textInteractionFlags();
  setTextInteractionFlags(flags & ~Qt::TextEditable);
  QPlainTextEdit::mouseMoveEvent(event);
  setTextInteractionFlags(flags);
}

}  // namespace kestran
