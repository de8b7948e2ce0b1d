#include "drawingplatform.h"

namespace zembrac {

// Windows' own platform draws without showing a window, console program or not, and
// gives the screen's own scale.
void chooseDrawingPlatform() {}

} // namespace zembrac
