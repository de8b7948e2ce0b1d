#pragma once

#include "controltable.h"

class QWidget;

namespace zembrac {

// Creates the widget for one row of the control table inside `container`, with its
// name, caption or initial text, font, colour, alignment and geometry.
QWidget* createControl(const ControlRow& row, QWidget* container);

} // namespace zembrac
