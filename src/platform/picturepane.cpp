#include "picturepane.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QUrl>

namespace zembrac {

namespace {

// The local file an address names, or an empty text when it names none.
QString localFileOf(const QString& address)
{
    const QUrl url(address);
    if (url.isLocalFile())
        return url.toLocalFile();
    // A one-letter scheme is a drive letter ("C:/..."), not a scheme.
    if (url.isValid() && url.scheme().size() > 1)
        return {};
    return address;
}

QImage readPicture(const QString& path)
{
    // Regular files only: a device or pipe could block the pane for ever.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

PicturePane::PicturePane(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PicturePane::Navigate(const QString& address)
{
    m_address = address;
    m_picture = readPicture(localFileOf(address));
    update();
}

void PicturePane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_picture.isNull())
        return;
    // Centred at its own size, scaled down only when the pane is smaller.
    const QSize shown =
        m_picture.size().scaled(size(), Qt::KeepAspectRatio).boundedTo(m_picture.size());
    QRect target(QPoint(), shown);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

} // namespace zembrac
