#pragma once

#include <QString>

class QLabel;

// A rich-text strip as the user sees it, and its link pressed with the mouse.

// The text shown, without markup.
QString stripText(const QLabel *strip);
// Every letter of the text shows inside the strip, on as many lines as it takes.
bool stripFits(const QLabel *strip);
// Moves the mouse along the strip until the pointer turns into the link hand,
// and clicks there. False when no link was found.
bool clickStripLink(QLabel *strip);
