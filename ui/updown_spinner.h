#pragma once

#include "ui/repeat_schedule.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace kestran {

// An up/down spinner bound to an edit box (its buddy), in the manner of the
// classic Windows up-down control: its upper half is the up arrow, its lower
// half the down arrow. It steps
//  - when the mouse button is released over the arrow it was pressed on;
//  - again and again while an arrow is held (see RepeatSchedule), until the
//    release, or until the release can no longer come to it: the window is
//    deactivated, hidden or blocked by a dialog, a popup or another window
//    takes the pointer, or the pointer moves with the button up;
//  - on the Up and Down keys in the buddy, without Shift, Ctrl or Alt;
//  - once per wheel event over the buddy or the spinner.
// A step re-reads the position from the buddy's text, moves it by one within
// the range and writes it back when it changed; then clicked() is raised,
// also at an end of the range. The spinner never takes the keyboard focus.
// Disabled, it steps for none of them.
class UpDownSpinner : public QWidget {
  Q_OBJECT

 public:
  enum class Button { Up, Down };
  Q_ENUM(Button)

  explicit UpDownSpinner(QWidget *parent = nullptr);

  void setBuddy(QLineEdit *buddy);
  QLineEdit *buddy() const { return buddy_; }

  void setRange(int minimum, int maximum);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }

  void setPosition(int position);
  // Re-reads the buddy's text first: a number there, held to the range,
  // becomes the position (and is written back only when it differs from the
  // stored one); anything else leaves the stored position.
  int readPosition();

  // One step, as a click on that arrow makes (screen readers' increase and
  // decrease come here too).
  void step(Button button);

  QSize sizeHint() const override { return {17, 22}; }

 signals:
  void clicked(UpDownSpinner::Button button);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  bool event(QEvent *event) override;
  void hideEvent(QHideEvent *event) override;

 private:
  std::optional<Button> arrowAt(QPoint point) const;
  // Ends a hold without a step: the press can no longer end in a release
  // over the arrow.
  void stopHolding();
  void repeatTick();
  bool stepForWheel(QWheelEvent *event);
  void writePosition();

  QPointer<QLineEdit> buddy_;
  // The same object, for telling its events apart: while the buddy is being
  // destroyed it is no longer a QLineEdit, and must not be treated as one.
  QPointer<QObject> filtered_;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  std::optional<Button> pressed_;
  bool pointerOverPressed_ = false;
  RepeatSchedule schedule_;
  QTimer repeatTimer_;
};

}  // namespace kestran
