// Fuzzes what of a PNG reaches the picture decoder. The input is read as a list of chunks
// (a length byte, a four-letter type, the data), written out as a PNG with correct CRCs,
// so that the fuzzer reaches past the checksums. Properties: a stream that comes back is
// no larger than its IDAT chunks and 2 KiB, holds only the chunks that make pixels, and
// comes back unchanged when handed in again.

#include "files/pngchunks.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <zlib.h>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray chunk(QByteArrayView type, QByteArrayView data)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(data.size()), out.data());
    out += type.toByteArray() + data.toByteArray();
    const auto* typed = reinterpret_cast<const Bytef*>(out.constData() + 4);
    QByteArray sum(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(crc32(0, typed, 4 + data.size())), sum.data());
    return out + sum;
}

// The types of a stream's chunks, in order; the stream is well formed here.
QList<QByteArray> chunkTypesOf(const QByteArray& stream)
{
    QList<QByteArray> types;
    for (qsizetype at = 8; at + 12 <= stream.size();) {
        const quint32 length = qFromBigEndian<quint32>(stream.constData() + at);
        types.append(stream.mid(at + 4, 4));
        at += 12 + static_cast<qsizetype>(length);
    }
    return types;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    QByteArray content("\x89PNG\r\n\x1a\n", 8);
    qsizetype pixelData = 0;
    for (std::size_t at = 0; at + 5 <= size;) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 5);
        const QByteArrayView type(bytes + at + 1, 4);
        content += chunk(type, QByteArrayView(bytes + at + 5, static_cast<qsizetype>(length)));
        if (type == "IDAT")
            pixelData += 12 + static_cast<qsizetype>(length);
        at += 5 + length;
    }
    const std::optional<QByteArray> stream = zembrac::pngPixelsOnly(content);
    if (!stream)
        return 0;
    if (stream->size() > pixelData + 2048)
        std::abort();
    static const QList<QByteArray> kept{"IHDR", "PLTE", "tRNS", "gAMA",
                                        "cHRM", "sRGB", "IDAT", "IEND"};
    for (const QByteArray& type : chunkTypesOf(*stream)) {
        if (!kept.contains(type))
            std::abort();
    }
    if (zembrac::pngPixelsOnly(*stream) != stream)
        std::abort();
    return 0;
}
