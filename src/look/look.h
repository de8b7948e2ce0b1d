#pragma once

#include <QPalette>

namespace zembrac {

// The light colours the window is drawn in, whatever the desktop's palette or style: dark
// text on pale grounds, so every caption stays readable on the skin's backgrounds and the
// coloured status lines show as chosen.
[[nodiscard]] QPalette windowPalette();

// The one look of the whole program, its message boxes included, whatever the desktop's
// style, QT_STYLE_OVERRIDE or platform theme say: Qt's Fusion style under the skin, in
// those colours. Both are set for the application, not the window: a skin's style sheet
// re-polishes every widget and would drop a palette set on the window alone. Needs a
// QApplication.
void installWindowLook();

} // namespace zembrac
