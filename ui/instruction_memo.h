#pragma once

#include <QPlainTextEdit>

namespace kestran {

// An instruction memo: an editable plain text box whose text can be dragged
// out only as a copy. A move would take the text out of the instructions
// whenever the drop target claims a move, which one that takes nothing (a
// full box) still does; the memos of the design take no drags at all.
class InstructionMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit InstructionMemo(QWidget *parent = nullptr);

 protected:
  void mouseMoveEvent(QMouseEvent *event) override;
};

}  // namespace kestran
