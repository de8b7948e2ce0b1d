#include "drawnarea.h"

#include <QWidget>

namespace zembrac {

QImage drawnArea(QWidget& widget, const QRect& area)
{
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(area));
    return image;
}

} // namespace zembrac
