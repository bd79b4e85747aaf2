#pragma once

#include <QString>

class QLabel;

// A rich-text strip as the user sees it, and its link pressed with the mouse.

// The text shown, without markup.
QString StripText(const QLabel *strip);
// The whole text fits the strip's width on one line.
bool StripFits(const QLabel *strip);
// Moves the mouse along the strip until the pointer turns into the link hand,
// and clicks there. False when no link was found.
bool ClickStripLink(QLabel *strip);
