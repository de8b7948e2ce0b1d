#include "windowframe.h"

namespace zembrac {

void askForFixedFrame(QWidget& /*window*/)
{
    // Without X11 the window's flags say it all: the platform draws no maximise box for
    // them, and works the frame out itself.
}

QMargins expectedFrameMargins(QWidget& window)
{
    return frameMarginsFromThePlatform(window);
}

} // namespace zembrac
