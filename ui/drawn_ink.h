#pragma once

#include <QSize>

#include <functional>

class QPainter;

namespace kestran {

// How far right and down from the top left ink lands when `draw` paints,
// in the layout's units, on a screen of `ratio` pixels a unit (1.25 at
// 120 dpi), as a widget of that screen draws on its own pixels. A font's
// figures round each glyph's outline, not the pixels antialiasing touches,
// and where a unit is not a whole number of pixels a letter's last pixel may
// lie one beyond where the figures, scaled, put it: so the drawing is made
// and looked at. `draw` paints in units on a transparent canvas `canvas`
// units large; nothing drawn gives an empty size.
QSize drawnInk(QSize canvas, qreal ratio, const std::function<void(QPainter &)> &draw);

}  // namespace kestran
