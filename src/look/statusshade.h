#pragma once

#include "core/cyclesteps.h"

#include <QColor>

namespace zembrac {

// The shade the status line shows each of its colours in.
[[nodiscard]] QColor statusShade(StatusColour colour);

} // namespace zembrac
