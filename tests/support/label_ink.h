#pragma once

#include <QRect>

class QLabel;

// Where a label's text really puts ink, and whether all of it shows.

// The ink of the label's text, in the label's coordinates, as a copy of the
// label (same text, font, wrapping, alignment) draws it on a canvas larger
// than the label, so that nothing is clipped. A wrapping label's canvas
// keeps its width, since the width decides where its lines break.
QRect textInk(const QLabel *label);

// Every letter of the label's text shows inside the label: no line cut at
// the bottom, no word running out at the side. Says what sticks out when
// something does.
bool textShowsWhole(const QLabel *label);
