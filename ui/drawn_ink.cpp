#include "ui/drawn_ink.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestran {
namespace {

// The units that `pixels` of the screen take up where a unit is `ratio`
// pixels: a widget `units` large is drawn on round(units * ratio) pixels of
// its own.
int unitsHolding(int pixels, qreal ratio) {
  int units = int(std::floor(pixels / ratio));
  while (qRound(units * ratio) < pixels) ++units;
  return units;
}

}  // namespace

QSize drawnInk(QSize canvas, qreal ratio, const std::function<void(QPainter &)> &draw) {
  QImage image(QSizeF(QSizeF(canvas) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    draw(painter);
  }
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(pixels[x]) == 0) continue;
      right = std::max(right, x + 1);
      bottom = y + 1;
    }
  }
  if (bottom == 0) return {};
  return {unitsHolding(right, ratio), unitsHolding(bottom, ratio)};
}

}  // namespace kestran
