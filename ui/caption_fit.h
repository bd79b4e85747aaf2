#pragma once

#include <QList>
#include <QStringList>

class QLabel;
class QWidget;

// The window's controls have fixed places, made for Segoe UI 9 on Windows.
// Other desktops' fonts are wider or taller (DejaVu Sans, Noto Sans,
// Cantarell), and a label sizes itself to its caption: the Spanish service
// name caption then runs past the panel edge, and a caption's line can run
// under the box below it. The boxes simply grow to their font's height (there
// is room below each), but captions have no room to spare, so they share the
// largest point size, at most their own, at which every caption of every
// language fits: within the panel's width and above the next control down.
// One size for all, so the captions stay alike and do not change size with
// the language; a font that fits is left as it is.
struct CaptionLabel {
  QLabel *label;
  QStringList captions;  // every text the label may show
};

void FitCaptionFont(QWidget *panel, const QList<CaptionLabel> &labels);

// Grows each control to at least its size hint's height, keeping its place
// and width.
void GrowToHintHeight(const QList<QWidget *> &controls);
