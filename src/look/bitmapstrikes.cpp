#include "bitmapstrikes.h"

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

} // namespace zembrac
