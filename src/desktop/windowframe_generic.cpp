#include "windowframe.h"

namespace zembrac {

void askForFixedFrame(QWidget& /*window*/)
{
    // The window's flags say it all: the platform draws no maximise box for them.
}

QMargins expectedFrameMargins(QWidget& window)
{
    return frameMarginsFromThePlatform(window);
}

} // namespace zembrac
