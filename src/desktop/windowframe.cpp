#include "windowframe.h"

#include <QWidget>
#include <QWindow>

namespace zembrac {

QMargins frameMarginsFromThePlatform(QWidget& window)
{
    // Windows and macOS work the frame out from the window's kind as soon as the native
    // window exists.
    window.winId();
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

} // namespace zembrac
