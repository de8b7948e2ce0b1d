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

// Regular files only: a device or pipe could block the pane for ever.
bool isReadableFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// On a screen of two or more device pixels per pixel, a picture's twin drawn at twice the
// size ("name@2x.png" beside "name.png") is shown instead, where there is one.
QImage readPicture(const QString& path, qreal devicePixelRatio)
{
    if (!isReadableFile(path))
        return {};
    QString source = path;
    qreal sourceRatio = 1;
    const QFileInfo info(path);
    const QString twin = info.path() + QLatin1Char('/') + info.completeBaseName() +
                         QStringLiteral("@2x.") + info.suffix();
    if (devicePixelRatio > 1.5 && !info.suffix().isEmpty() && isReadableFile(twin)) {
        source = twin;
        sourceRatio = 2;
    }
    QImageReader reader(source);
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    picture.setDevicePixelRatio(sourceRatio);
    return picture;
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
    m_picture = readPicture(localFileOf(address), devicePixelRatioF());
    update();
}

void PicturePane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_picture.isNull())
        return;
    // Centred at its own size, scaled down only when the pane is smaller.
    const QSize own = m_picture.deviceIndependentSize().toSize();
    const QSize shown = own.scaled(size(), Qt::KeepAspectRatio).boundedTo(own);
    QRect target(QPoint(), shown);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

} // namespace zembrac
