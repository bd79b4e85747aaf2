#pragma once

#include <QList>
#include <QRect>

class QLabel;
class QWidget;

namespace kestran {

// The window's controls have fixed places, made for Segoe UI 9 on Windows.
// Desktop fonts are often larger (11 pt on GNOME, up to 14 pt for people who
// need it) and wider (DejaVu Sans, Noto Sans, Cantarell): a caption then needs
// a second line, a box a taller line. Nothing is shrunk to make room, since
// a caption smaller than the text of its box is harder to read; instead the
// column makes room: each control keeps its design place while everything
// above it fits, and moves down by exactly what the controls above needed
// beyond the room the design left them. At a font that fits, nothing moves.
struct ColumnPlace {
  QWidget *control;
  QRect design;  // the place and size the design gives it
  QSize size;    // the size it needs with the font it has now
};

// Places the controls of one column (in any order) and gives back how far
// the bottom of the column moved down.
int layOutColumn(const QList<ColumnPlace> &places);

// Sets the caption to wrap or not and gives back the size it needs. One line
// where it fits in `room` units across: then only as tall as its letters
// reach, since the design leaves some captions no more than that above the
// box they name (the font's full line would run under the box, with nothing
// drawn there), and as wide as its letters reach, on the screen's own
// pixels. Else wrapped at its blanks within `room`, all its lines whole.
QSize fitCaption(QLabel *label, int room);

}  // namespace kestran
