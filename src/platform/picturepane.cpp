#include "picturepane.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QUrl>

namespace zembrac {

PicturePane::PicturePane(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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
bool isReadableFile(const QFileInfo& file)
{
    return !file.filePath().isEmpty() && file.isFile();
}

// On a screen of two or more device pixels per pixel, a picture's twin drawn at twice the
// size ("name@2x.png" beside "name.png") is shown instead, where there is one.
QFileInfo sharpestSource(const QFileInfo& file, qreal devicePixelRatio, qreal& sourceRatio)
{
    sourceRatio = 1;
    if (devicePixelRatio <= 1.5 || file.suffix().isEmpty())
        return file;
    const QFileInfo twin(file.path() + QLatin1Char('/') + file.completeBaseName() +
                         QStringLiteral("@2x.") + file.suffix());
    if (!isReadableFile(twin))
        return file;
    sourceRatio = 2;
    return twin;
}

} // namespace

PicturePane::Picture PicturePane::decode(const QFileInfo& source, qreal sourceRatio) const
{
    // The format named by the file's suffix, and no other: no guessing from the content,
    // which would load every image plug-in to ask each.
    QImageReader reader(source.filePath(), source.suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize announced = reader.size();
    if (!announced.isValid() ||
        static_cast<qint64>(announced.width()) * announced.height() > largestPicturePixels)
        return {};
    // Shown at its own size, scaled down only when the pane is smaller; decoded at no more
    // device pixels than it is shown with.
    const QSize own = (QSizeF(announced) / sourceRatio).toSize();
    const QSize shown = own.scaled(size(), Qt::KeepAspectRatio).boundedTo(own);
    const QSize pixels = (QSizeF(shown) * devicePixelRatioF()).toSize();
    if (pixels.width() < announced.width())
        reader.setScaledSize(pixels);
    return {reader.read(), shown};
}

void PicturePane::Navigate(const QString& address)
{
    m_address = address;
    m_shown = {};
    const QFileInfo file(localFileOf(address));
    if (isReadableFile(file)) {
        qreal sourceRatio = 1;
        const QFileInfo source = sharpestSource(file, devicePixelRatioF(), sourceRatio);
        // Each picture is decoded once, and again only when its file changes.
        const CacheKey key{source.filePath(), source.lastModified(), source.size(),
                           devicePixelRatioF()};
        auto cached = m_decoded.find(key.path);
        if (cached == m_decoded.end() || !(cached->first == key)) {
            if (m_decoded.size() >= largestCacheEntries)
                m_decoded.clear();
            cached = m_decoded.insert(key.path, {key, decode(source, sourceRatio)});
        }
        m_shown = cached->second;
    }
    update();
}

void PicturePane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_shown.image.isNull())
        return;
    QRect target(QPoint(), m_shown.size);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_shown.image);
}

} // namespace zembrac
