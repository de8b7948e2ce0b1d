#pragma once

#include <QPointF>
#include <QSizeF>

namespace zembrac {

// Left and top, in twips, that centre a window of outer size `window` on a screen of size
// `screen`, worked in single precision: screen / 2 − window / 2. A window larger than
// the screen gets a negative position, used as it is.
[[nodiscard]] QPointF centredPosition(QSizeF screen, QSizeF window);

} // namespace zembrac
