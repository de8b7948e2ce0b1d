#include "bitmapstrikes.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtEndian>

namespace zembrac {

namespace {

// The table: a 4-byte version, a 32-bit count, then one 48-byte record per strike, whose
// bytes 44 to 46 are its horizontal and vertical pixels per em and its bits per pixel.
constexpr qsizetype headerSize = 8;
constexpr qsizetype recordSize = 48;
constexpr qsizetype ppemYAt = 45;
constexpr qsizetype bitDepthAt = 46;

// A glyph drawn from a strike is whole when it lays down at least this share of the ink
// the same glyph drawn from its outline does. A strike is drawn by hand, its dots and
// strokes placed a pixel or two off the outline's and often bolder, but a blank glyph or
// one with strokes lost falls far short.
constexpr double wholeShare = 0.6;

// One character drawn in black on white, in an image of the font's line height square.
QImage drawn(const QFont& font, QChar character)
{
    const QFontMetrics metrics(font);
    const int side = metrics.height() + 4;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(2, 2 + metrics.ascent()), QString(character));
    return image;
}

// The ink an image holds, in whole black pixels.
double inkAmount(const QImage& image)
{
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            ink += (255 - line[x]) / 255.0;
    }
    return ink;
}

} // namespace

QList<int> monochromeStrikes(const QByteArray& eblcTable)
{
    if (eblcTable.size() < headerSize)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(eblcTable.constData());
    const quint32 count = qFromBigEndian<quint32>(bytes + 4);
    if (count > static_cast<quint32>((eblcTable.size() - headerSize) / recordSize))
        return {};
    QList<int> sizes;
    for (quint32 i = 0; i < count; ++i) {
        const uchar* record = bytes + headerSize + static_cast<qsizetype>(i) * recordSize;
        if (record[bitDepthAt] == 1 && !sizes.contains(record[ppemYAt]))
            sizes.append(record[ppemYAt]);
    }
    return sizes;
}

bool hasMonochromeStrike(const QFont& font, int pixelSize)
{
    const QRawFont face = QRawFont::fromFont(font);
    return face.isValid() && monochromeStrikes(face.fontTable("EBLC")).contains(pixelSize);
}

std::optional<QChar> firstBrokenStrikeGlyph(const QFont& font, const QString& text)
{
    QFont fromStrikes = font;
    fromStrikes.setStyleStrategy(QFont::NoAntialias);
    QFont fromOutlines = font;
    fromOutlines.setStyleStrategy(
        QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferAntialias));
    QString seen;
    for (const QChar character : text) {
        if (character.isSpace() || character.isSurrogate() || seen.contains(character))
            continue;
        seen += character;
        if (inkAmount(drawn(fromStrikes, character)) <
            wholeShare * inkAmount(drawn(fromOutlines, character)))
            return character;
    }
    return std::nullopt;
}

} // namespace zembrac
