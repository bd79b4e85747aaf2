#pragma once

#include <QPointer>
#include <optional>
#include <QWidget>

class QLineEdit;

// An up/down spinner bound to an edit box: its upper half is the up arrow,
// its lower half the down arrow. A click on an arrow is a step when the
// button is released over the arrow it was pressed on. It never takes the
// keyboard focus.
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
  int position() const { return position_; }

  QSize sizeHint() const override { return {17, 22}; }

 signals:
  // Raised after every step, also at an end of the range.
  void clicked(UpDownSpinner::Button button);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  std::optional<Button> arrowAt(QPoint point) const;
  void step(Button button);

  QPointer<QLineEdit> buddy_;
  int minimum_ = 0;
  int maximum_ = 100;
  int position_ = 0;
  std::optional<Button> pressed_;
};
