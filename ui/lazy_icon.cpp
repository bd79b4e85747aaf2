#include "ui/lazy_icon.h"

#include "ui/pam_picture.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace kestran {

namespace {

class LazyIconEngine : public QIconEngine {
 public:
  LazyIconEngine(const QString &pathPattern, QList<int> sizes)
      : pathPattern_(pathPattern), sizes_(std::move(sizes)) {
    std::sort(sizes_.begin(), sizes_.end());
  }

  QIconEngine *clone() const override { return new LazyIconEngine(*this); }
  QString key() const override { return QStringLiteral("LazyIconEngine"); }
  bool isNull() override { return sizes_.isEmpty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : sizes_) sizes.append(QSize(side, side));
    return sizes;
  }

  // Never larger than asked: a drawn size that fits, else the largest drawn
  // size scaled down, as Qt's own icons do.
  QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override {
    if (sizes_.isEmpty()) return {};
    const int side = drawnSideFor(size);
    return QSize(side, side).scaled(size.boundedTo(QSize(side, side)), Qt::KeepAspectRatio);
  }

  QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override {
    if (sizes_.isEmpty() || size.isEmpty()) return {};
    QPixmap picture = drawn(drawnSideFor(size));
    const QSize wanted = actualSize(size, mode, state);
    if (picture.size() != wanted)
      picture = picture.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal && qApp) {
      QStyleOption option;
      option.palette = QApplication::palette();
      picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    return picture;
  }

  void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    const QSize shown = picture.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                      (rect.height() - shown.height()) / 2),
                              shown),
                        picture);
  }

 private:
  // The smallest drawn size that covers the request, so that pictures are only
  // ever scaled down; the largest if none does.
  int drawnSideFor(const QSize &size) const {
    const int wanted = std::max(size.width(), size.height());
    for (int side : sizes_)
      if (side >= wanted) return side;
    return sizes_.last();
  }

  // Read afresh each time, not kept: the window system asks for each size
  // once, when the icon is set (X asks for every size, Windows for two), and
  // keeps its own copy; kept pixmaps would only hold memory for the life of
  // the window.
  QPixmap drawn(int side) const { return QPixmap::fromImage(readPam(pathPattern_.arg(side))); }

  QString pathPattern_;
  QList<int> sizes_;
};

}  // namespace

QIcon lazyIcon(const QString &pathPattern, const QList<int> &sizes) {
  return QIcon(new LazyIconEngine(pathPattern, sizes));
}

}  // namespace kestran
