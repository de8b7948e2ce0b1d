#include "bitmapstrikes.h"

#include <QFontMetrics>
#include <QGlyphRun>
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

// Each glyph drawn by `face` in black on white, in a row of square cells `side` pixels
// wide, in one image: one painter and no text layout for them all.
QImage drawnInCells(const QRawFont& face, const QList<quint32>& glyphs, int side)
{
    QImage image(side * static_cast<int>(glyphs.size()), side, QImage::Format_Grayscale8);
    image.fill(255);
    QList<QPointF> origins;
    origins.reserve(glyphs.size());
    for (qsizetype cell = 0; cell < glyphs.size(); ++cell)
        origins.append(QPointF(static_cast<qreal>(cell * side + 2), 2 + face.ascent()));
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes(glyphs);
    run.setPositions(origins);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawGlyphRun(QPointF(), run);
    return image;
}

// The ink of one cell of such an image, in whole black pixels.
double inkInCell(const QImage& image, int cell, int side)
{
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y) + static_cast<qsizetype>(cell) * side;
        for (int x = 0; x < side; ++x)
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
    const QRawFont strikes = QRawFont::fromFont(fromStrikes);
    const QRawFont outlines = QRawFont::fromFont(fromOutlines);
    if (!strikes.isValid() || !outlines.isValid())
        return std::nullopt;
    // Each character once; one the face does not hold is drawn by another face.
    QString characters;
    for (const QChar character : text) {
        if (!character.isSpace() && !character.isSurrogate() && !characters.contains(character))
            characters += character;
    }
    const QList<quint32> allGlyphs = strikes.glyphIndexesForString(characters);
    QString held;
    QList<quint32> glyphs;
    for (qsizetype i = 0; i < characters.size() && i < allGlyphs.size(); ++i) {
        if (allGlyphs[i] != 0) {
            held += characters[i];
            glyphs.append(allGlyphs[i]);
        }
    }
    const int side = QFontMetrics(font).height() + 4;
    const QImage drawnFromStrikes = drawnInCells(strikes, glyphs, side);
    const QImage drawnFromOutlines = drawnInCells(outlines, glyphs, side);
    for (int cell = 0; cell < held.size(); ++cell) {
        if (inkInCell(drawnFromStrikes, cell, side) <
            wholeShare * inkInCell(drawnFromOutlines, cell, side))
            return held[cell];
    }
    return std::nullopt;
}

} // namespace zembrac
