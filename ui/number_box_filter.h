#pragma once

#include <QObject>

#include <functional>

class QLineEdit;

namespace kestran {

// The number boxes' typing, focus and leaving, one filter for all of them.
class NumberBoxFilter : public QObject {
 public:
  struct Handlers {
    // Text typed into the box, by key or input method (not a shortcut, not
    // the Delete key): true keeps it out.
    std::function<bool(QLineEdit *box, const QString &typed)> refusesTyped;
    // The focus arrived in the box.
    std::function<void(QLineEdit *box)> focused;
    // The user pressed a key or the mouse in the box.
    std::function<void(QLineEdit *box)> touched;
    // The focus left for another control; a context menu or a switch to
    // another application does not leave the box.
    std::function<void(QLineEdit *box, Qt::FocusReason reason)> left;
  };

  NumberBoxFilter(QObject *owner, Handlers handlers);
  void watch(QLineEdit *box);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  Handlers handlers_;
};

}  // namespace kestran
