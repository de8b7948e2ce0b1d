#include "windowframe.h"

namespace zembrac {

QMargins expectedFrameMargins(QWidget& window)
{
    return frameMarginsFromThePlatform(window);
}

} // namespace zembrac
