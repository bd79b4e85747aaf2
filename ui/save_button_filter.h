#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;

namespace kestran {

// The Save button's keys and presses: Enter on the focused button presses
// it, as on Windows (held, it presses once), and a mouse press is kept from
// it while `pressStopped` answers true.
class SaveButtonFilter : public QObject {
 public:
  SaveButtonFilter(QAbstractButton *button, std::function<bool()> pressStopped);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QAbstractButton *button_;
  std::function<bool()> pressStopped_;
};

}  // namespace kestran
