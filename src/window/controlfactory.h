#pragma once

#include "controltable.h"

class QWidget;

namespace zembrac {

// The longest text a box takes; a longer paste is cut there. Qt's line edit lays out its
// whole text on every change of focus: at 32,767 characters entering another box still
// answers within 15 ms, at 262,144 within 120 ms, and 10 MB holds the window for seconds.
inline constexpr int longestBoxText = 32767;

// Creates the widget for one row of the control table inside `container`, with its
// name, caption or initial text, font, colour, alignment and geometry.
QWidget* createControl(const ControlRow& row, QWidget* container);

} // namespace zembrac
