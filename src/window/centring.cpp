/*
 * Centres in twips, then converts to whole pixels and corrects each axis separately where the
 * window outgrows the work area.
 */
#include "centring.h"

#include "controltable.h"

#include <cmath>

namespace zembrac {

namespace {

float centred(qreal screen, qreal window)
{
    const float screenHalf = static_cast<float>(screen) / 2.0f;
    const float windowHalf = static_cast<float>(window) / 2.0f;
    return screenHalf - windowHalf;
}

int nearestPixel(qreal twips)
{
    // lround takes halves away from zero: 0.5 gives 1, -0.5 gives -1.
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

} // namespace

QPointF centredPosition(QSizeF screen, QSizeF window)
{
    return {centred(screen.width(), window.width()), centred(screen.height(), window.height())};
}

QPoint framePosition(const QRect& screen, const QRect& workArea, QSize outer)
{
    const QPointF inTwips =
        centredPosition(QSizeF(screen.size()) * twipsPerPixel, QSizeF(outer) * twipsPerPixel);
    // The centred offset is relative to the screen, whose own corner may not be at 0, 0.
    QPoint position =
        screen.topLeft() + QPoint(nearestPixel(inTwips.x()), nearestPixel(inTwips.y()));
    // A 1400 pixel window on a 1366 pixel screen would start at -17.
    if (outer.width() > workArea.width())
        position.setX(workArea.left());
    if (outer.height() > workArea.height())
        position.setY(workArea.top());
    return position;
}

} // namespace zembrac
