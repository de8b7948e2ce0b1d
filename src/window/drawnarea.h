#pragma once

#include <QImage>
#include <QRect>

class QWidget;

namespace zembrac {

// What `widget` draws over `area` (in its own coordinates), with the widgets inside it,
// at its screen's pixel ratio, on a transparent ground.
[[nodiscard]] QImage drawnArea(QWidget& widget, const QRect& area);

// `control` alone, without the widgets inside it, drawn over `ground` from its top left.
[[nodiscard]] QImage drawnOver(QWidget& control, QImage ground);

} // namespace zembrac
