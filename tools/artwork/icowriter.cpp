#include "icowriter.h"

#include <QFile>
#include <QtEndian>

namespace {

void put16(QByteArray& out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void put32(QByteArray& out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

QByteArray dib(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;

    QByteArray out;
    put32(out, 40); // header size
    put32(out, quint32(w));
    put32(out, quint32(h * 2)); // colour rows plus mask rows
    put16(out, 1);              // planes
    put16(out, 32);             // bits per pixel
    put32(out, 0);              // no compression
    put32(out, quint32(w * h * 4 + maskStride * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            put32(out, line[x]); // BGRA in memory order
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

} // namespace

bool writeIco(const QString& path, const QList<QImage>& images)
{
    QByteArray header;
    put16(header, 0);
    put16(header, 1); // icon
    put16(header, quint16(images.size()));

    QList<QByteArray> bodies;
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const QImage& image : images) {
        const QByteArray body = dib(image);
        header.append(char(image.width() % 256));
        header.append(char(image.height() % 256));
        header.append(char(0)); // no palette
        header.append(char(0));
        put16(header, 1);
        put16(header, 32);
        put32(header, quint32(body.size()));
        put32(header, offset);
        offset += quint32(body.size());
        bodies << body;
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(header);
    for (const QByteArray& body : bodies)
        file.write(body);
    return true;
}
