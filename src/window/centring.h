#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSizeF>

namespace zembrac {

// Left and top, in twips, that centre a window of outer size `window` on a screen of size
// `screen`, worked in single precision: screen / 2 − window / 2. A window larger than
// the screen gets a negative position.
[[nodiscard]] QPointF centredPosition(QSizeF screen, QSizeF window);

// Where a window's frame of outer size `outer` stands, in pixels: centred on `screen`;
// but along a side where it is larger than the work area (the screen less its panels), at
// the work area's start, so its title bar and left edge stay within reach.
[[nodiscard]] QPoint framePosition(const QRect& screen, const QRect& workArea, QSize outer);

} // namespace zembrac
