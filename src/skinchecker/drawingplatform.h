#pragma once

namespace zembrac {

// Chooses where the checker draws the window, before the application object exists: a
// platform that needs no screen, so it runs in a terminal with no display as well. An
// explicit QT_QPA_PLATFORM is left as it is (xcb with QT_SCALE_FACTOR=2 judges a skin
// at scale 2).
void chooseDrawingPlatform();

} // namespace zembrac
