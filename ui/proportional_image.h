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

  // The pointer shows a pointing hand over this band of device x positions
  // (first and last included, the control's whole height), and the usual
  // arrow elsewhere: where a press follows the link.
  void setLinkBand(int firstDeviceX, int lastDeviceX);

 signals:
  void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint devicePosition);
  void linkActivated();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

 private:
  QPoint devicePosition(const QMouseEvent *event) const;
  void showCursorFor(QPoint devicePosition);

  QPixmap pixmap_;
  bool link_ = false;
  int linkBandFirst_ = 0;
  int linkBandLast_ = -1;  // an empty band until one is set
};

}  // namespace kestran
