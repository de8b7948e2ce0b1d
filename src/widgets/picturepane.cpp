#include "picturepane.h"

#include "files/checkedfile.h"
#include "files/pngchunks.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QUrl>

#include <memory>
#include <new>
#include <utility>

namespace zembrac {

namespace {

// The focus frame stands this far inside the pane's edge.
constexpr int focusFrameInset = 2;

// Decoding a picture takes at most this much memory, whatever its file announces.
constexpr int largestDecodedMegabytes = 16;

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

// On a screen of two or more device pixels per pixel, a picture's twin drawn at twice the
// size ("name@2x.png" beside "name.png") is shown instead, where there is one.
struct Source {
    std::unique_ptr<CheckedFile> file;
    QByteArray format;
    qreal ratio = 1; // device pixels per pixel the picture is drawn for
};

Source sharpestSource(const QString& path, qreal devicePixelRatio)
{
    const QFileInfo info(path);
    // The format named by the file's suffix, and no other: no guessing from the content,
    // which would load every image plug-in to ask each.
    const QByteArray format = info.suffix().toLower().toLatin1();
    if (devicePixelRatio > 1.5 && !format.isEmpty()) {
        const QString twin = info.path() + QLatin1Char('/') + info.completeBaseName() +
                             QStringLiteral("@2x.") + info.suffix();
        auto file = std::make_unique<CheckedFile>(twin, PicturePane::largestPictureBytes);
        if (file->isOpen())
            return {std::move(file), format, 2};
    }
    return {std::make_unique<CheckedFile>(path, PicturePane::largestPictureBytes), format, 1};
}

// Runs on the decoding thread.
PicturePane::Picture decodePicture(const QByteArray& content, const QByteArray& format,
                                   qreal sourceRatio, QSize paneSize, qreal devicePixelRatio)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(largestDecodedMegabytes);
    const QSize announced = reader.size();
    if (!announced.isValid() || static_cast<qint64>(announced.width()) * announced.height() >
                                    PicturePane::largestPicturePixels)
        return {};
    // Shown at its own size, scaled down only when the pane is smaller; decoded at no more
    // device pixels than it is shown with.
    const QSize own = (QSizeF(announced) / sourceRatio).toSize();
    const QSize shown = own.scaled(paneSize, Qt::KeepAspectRatio).boundedTo(own);
    const QSize pixels = (QSizeF(shown) * devicePixelRatio).toSize();
    if (pixels.width() < announced.width())
        reader.setScaledSize(pixels);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return {std::move(image), shown};
}

// What a decoded picture depends on: the file as it is now, and how it is shown.
QByteArray cacheKeyOf(const Source& source, QSize paneSize, qreal devicePixelRatio)
{
    return source.file->identity() + QByteArray::number(source.ratio) + ' ' + source.format + ' ' +
           QByteArray::number(paneSize.width()) + 'x' + QByteArray::number(paneSize.height()) +
           '@' + QByteArray::number(devicePixelRatio);
}

} // namespace

PicturePane::PicturePane(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // One thread, kept for the pane's life rather than started anew for every picture.
    m_decoder.setMaxThreadCount(1);
    m_decoder.setExpiryTimeout(-1);
}

PicturePane::~PicturePane()
{
    // Jobs not yet started never start; a running one is waited for by the pool.
    ++m_navigations;
    m_decoder.clear();
}

void PicturePane::navigate(const QString& address)
{
    const quint64 navigation = ++m_navigations;
    m_address = address;
    m_shown = {};
    const QString path = localFileOf(address);
    m_wanted = path.isEmpty() ? 0 : navigation;
    if (m_wanted)
        startLoading(navigation, path);
    update();
}

void PicturePane::startLoading(quint64 navigation, const QString& path)
{
    m_decoder.start([this, navigation, path, paneSize = size(), ratio = devicePixelRatioF()] {
        // A job of an address already left is not worth its work.
        if (navigation != m_navigations)
            return;
        Picture picture = load(path, paneSize, ratio);
        // Handed to the window's thread as an event to the pane, which the pane's end
        // discards if it comes first.
        QMetaObject::invokeMethod(
            this, [this, navigation, picture = std::move(picture)] { loaded(navigation, picture); },
            Qt::QueuedConnection);
    });
}

void PicturePane::loaded(quint64 navigation, const Picture& picture)
{
    if (navigation != m_wanted)
        return;
    m_wanted = 0;
    m_shown = picture;
    update();
}

PicturePane::Picture PicturePane::load(const QString& path, QSize paneSize, qreal devicePixelRatio)
{
    // Memory that runs out while a picture is read leaves the pane blank, and the picture
    // is tried again at its next address.
    try {
        const Source source = sharpestSource(path, devicePixelRatio);
        if (!source.file->isOpen())
            return {};
        // A picture whose file has not changed is served without reading it again.
        const QByteArray key = cacheKeyOf(source, paneSize, devicePixelRatio);
        if (const auto cached = m_decoded.constFind(key); cached != m_decoded.cend())
            return *cached;
        std::optional<QByteArray> content = source.file->readAll();
        if (!content)
            return {};
        // The file's content is let go before decoding: only what draws the pixels stays.
        const std::optional<QByteArray> decodable = pngPixelsOnly(*std::exchange(content, {}));
        Picture picture;
        if (decodable)
            picture =
                decodePicture(*decodable, source.format, source.ratio, paneSize, devicePixelRatio);
        if (m_decoded.size() >= largestCacheEntries)
            m_decoded.clear();
        m_decoded.insert(key, picture);
        return picture;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

void PicturePane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!m_shown.image.isNull()) {
        QRect target(QPoint(), m_shown.size);
        target.moveCenter(rect().center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_shown.image);
    }
    if (hasFocus()) {
        // A dotted frame, as Windows marks the focus in a page: plain on any picture.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(focusFrameInset, focusFrameInset, -focusFrameInset - 1,
                                         -focusFrameInset - 1));
    }
}

void PicturePane::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void PicturePane::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace zembrac
