#include "pngfile.h"

#include <QImageReader>
#include <QtEndian>

namespace zembrac {

QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

bool pngDataFitsItsHeader(const QByteArray& content)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!content.startsWith(signature))
        return true;
    const auto* bytes = reinterpret_cast<const uchar*>(content.constData());
    qint64 announced = -1; // bytes of filtered rows the header allows
    qint64 compressed = 0;
    for (qsizetype at = signature.size(); at + 12 <= content.size();) {
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        const QByteArrayView type(content.constData() + at + 4, 4);
        if (length > static_cast<quint64>(content.size() - at - 12))
            return true;
        if (type == "IHDR" && length >= 13) {
            const uchar* header = bytes + at + 8;
            const qint64 width = qFromBigEndian<quint32>(header);
            const qint64 height = qFromBigEndian<quint32>(header + 4);
            static constexpr int channelsByColourType[] = {1, 0, 3, 1, 2, 0, 4};
            if (width > (1 << 20) || height > (1 << 20))
                return true; // refused by the decoder's own pixel cap
            const int colourType = header[9];
            const int channels = colourType < 7 ? channelsByColourType[colourType] : 0;
            if (channels == 0)
                return true;
            const qint64 rowBytes = (width * channels * header[8] + 7) / 8 + 1;
            // An interlaced picture's seven passes each add their own filter bytes.
            announced = height * rowBytes + (header[12] ? 7 * (height + 7) : 0);
        } else if (type == "IDAT") {
            compressed += length;
        }
        at += 12 + static_cast<qsizetype>(length);
    }
    if (announced < 0)
        return true;
    // Stored deflate blocks: 5 bytes per 64 KiB, and the zlib wrapper; room besides.
    return compressed <= announced + announced / 64 + 1024;
}

} // namespace zembrac
