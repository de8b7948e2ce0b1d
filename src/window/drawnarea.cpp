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

QImage drawnOver(QWidget& control, QImage ground)
{
    control.render(&ground, QPoint(), QRegion(), QWidget::RenderFlags());
    return ground;
}

} // namespace zembrac
