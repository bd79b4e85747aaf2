#pragma once

#include <QPixmap>
#include <QWidget>

namespace kestran {

// A picture drawn at the top left of the control, scaled down proportionally
// to fit and never scaled up. It reports every mouse press, the second press
// of a double click included, at the pointer's position in the control's own
// device pixels: on a 120 dpi screen the control is 1.25 times as many pixels
// wide as Qt's logical pixels count. A picture marked as a link tells screen
// readers so, and reports their "press" as linkActivated().
class ProportionalImage : public QWidget {
  Q_OBJECT

 public:
  explicit ProportionalImage(QWidget *parent = nullptr);

  void setPixmap(const QPixmap &pixmap);
  QPixmap pixmap() const { return pixmap_; }

  // The rectangle the picture is drawn in, in the control's coordinates.
  QRect pictureRect() const;

  // The ground the picture is drawn on where the palette is dark.
  static constexpr QRgb LightGround = 0xfff8f8f8;

  void setLink(bool link) { link_ = link; }
  bool isLink() const { return link_; }

 signals:
  void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint devicePosition);
  void linkActivated();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;

 private:
  QPixmap pixmap_;
  bool link_ = false;
};

}  // namespace kestran
