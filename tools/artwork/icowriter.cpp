#include "icowriter.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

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

// The 16 colours of the small icons: the globe's own shades, with black and white.
const QList<QRgb> sixteenColours{
    qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(120, 200, 250), qRgb(170, 222, 252),
    qRgb(70, 150, 235),  qRgb(50, 122, 212),  qRgb(35, 100, 190),  qRgb(20, 80, 170),
    qRgb(12, 56, 128),   qRgb(60, 170, 80),   qRgb(42, 132, 66),   qRgb(110, 190, 120),
    qRgb(120, 170, 235), qRgb(90, 140, 200),  qRgb(150, 150, 150), qRgb(200, 220, 240)};

bool transparent(QRgb pixel)
{
    return qAlpha(pixel) < 128;
}

// The entry of pure black in the image's colour table, added (or put in place of the
// darkest entry, when the table is full) where the table has none.
int blackEntry(QImage& image)
{
    const QRgb black = qRgb(0, 0, 0);
    QList<QRgb> table = image.colorTable();
    if (const auto found = table.indexOf(black); found >= 0)
        return int(found);
    if (table.size() < 256) {
        table.append(black);
    } else {
        const auto darkest = std::min_element(table.begin(), table.end(), [](QRgb a, QRgb b) {
            return qRed(a) + qGreen(a) + qBlue(a) < qRed(b) + qGreen(b) + qBlue(b);
        });
        *darkest = black;
    }
    image.setColorTable(table);
    return int(table.indexOf(black));
}

// The image in `bits` bits per pixel (4 or 8), opaque. Pixels at least half transparent go
// to the mask instead, and are pure black in the colour image: Windows draws an icon by
// ANDing the mask onto what lies under it and XORing the colour image over that, so any
// other colour there would invert the desktop behind the icon's transparent part.
QImage indexed(const QImage& argb, int bits)
{
    QImage opaque(argb.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (!transparent(in[x]))
                out[x] = qRgb(qRed(in[x]), qGreen(in[x]), qBlue(in[x]));
        }
    }
    QImage image = bits == 4 ? opaque.convertToFormat(QImage::Format_Indexed8, sixteenColours,
                                                      Qt::ThresholdDither | Qt::AvoidDither)
                             : opaque.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    // Each pixel is given its nearest entry of the table: under the mask, black's own.
    const int black = blackEntry(image);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* out = image.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            if (transparent(in[x]))
                out[x] = uchar(black);
        }
    }
    if (bits == 8)
        image.setColorCount(256);
    return image;
}

QByteArray dib(const QImage& source, int bits)
{
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    const QImage image = indexed(argb, bits);
    const int w = image.width();
    const int h = image.height();
    const int colours = 1 << bits;
    const int colourStride = ((w * bits + 31) / 32) * 4;
    const int maskStride = ((w + 31) / 32) * 4;

    QByteArray out;
    put32(out, 40); // header size
    put32(out, quint32(w));
    put32(out, quint32(h * 2)); // colour rows plus mask rows
    put16(out, 1);              // planes
    put16(out, quint16(bits));
    put32(out, 0); // no compression
    put32(out, quint32(colourStride * h + maskStride * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, quint32(colours));
    put32(out, 0);
    for (int i = 0; i < colours; ++i) {
        const QRgb colour = i < image.colorCount() ? image.color(i) : 0;
        put32(out, colour & 0x00ffffff); // blue, green, red, reserved
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (bits == 8)
                row[x] = char(line[x]);
            else
                row[x / 2] = char(row[x / 2] | (line[x] << (x % 2 ? 0 : 4)));
        }
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (transparent(line[x]))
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
    put16(header, quint16(images.size() * 2));

    QList<QByteArray> bodies;
    // Bodies follow the 6-byte header and the 16-byte entries. Three images make six entries, so
    // the first body starts at 102; a 16 x 16 one at 4 bits takes 296 bytes, putting the next at
    // 398.
    quint32 offset = 6 + 16 * quint32(images.size() * 2);
    for (const int bits : {4, 8}) {
        for (const QImage& image : images) {
            const QByteArray body = dib(image, bits);
            // A side of 256 wraps to 0, which the format reads as 256; larger sides don't fit this
            // byte.
            header.append(char(image.width() % 256));
            header.append(char(image.height() % 256));
            header.append(char(bits == 4 ? 16 : 0)); // colours in the table; 0 means 256
            header.append(char(0));
            put16(header, 1);
            put16(header, quint16(bits));
            put32(header, quint32(body.size()));
            put32(header, offset);
            offset += quint32(body.size());
            bodies << body;
        }
    }

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(header);
    for (const QByteArray& body : bodies)
        file.write(body);
    return true;
}
