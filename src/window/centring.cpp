#include "centring.h"

namespace zembrac {

namespace {

float centred(qreal screen, qreal window)
{
    const float screenHalf = static_cast<float>(screen) / 2.0f;
    const float windowHalf = static_cast<float>(window) / 2.0f;
    return screenHalf - windowHalf;
}

} // namespace

QPointF centredPosition(QSizeF screen, QSizeF window)
{
    return {centred(screen.width(), window.width()), centred(screen.height(), window.height())};
}

} // namespace zembrac
