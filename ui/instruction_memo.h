#pragma once

#include <QPlainTextEdit>

#include <optional>

namespace kestran {

// An instruction memo: an editable plain text box whose text can be dragged
// out only as a copy. A move would take the text out of the instructions
// whenever the drop target claims a move, which one that takes nothing (a
// full box) still does; the memos of the design take no drags at all.
//
// It also lays its text out once, not twice, when it is first shown (see
// event()).
class InstructionMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit InstructionMemo(QWidget *parent = nullptr);

 protected:
  bool event(QEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

 private:
  // The vertical scroll bar's policy of the design, held back until the
  // first show; empty once that has happened.
  std::optional<Qt::ScrollBarPolicy> heldPolicy_;
};

}  // namespace kestran
