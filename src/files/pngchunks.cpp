#include "pngchunks.h"

#include <QList>
#include <QtEndian>

#include <array>

namespace zembrac {

namespace {

const QByteArray& signature()
{
    static const QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    return bytes;
}

// The CRC-32 of PNG's chunks (ISO 3309, as zlib computes it).
quint32 chunkCrc(const uchar* data, qsizetype size)
{
    static const auto table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < entries.size(); ++n) {
            quint32 c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xedb88320U ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    quint32 crc = 0xffffffffU;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffU;
}

// Bytes of filtered rows an IHDR allows, or -1 for a header no decoder takes.
qint64 announcedBytes(const uchar* header)
{
    const qint64 width = qFromBigEndian<quint32>(header);
    const qint64 height = qFromBigEndian<quint32>(header + 4);
    static constexpr int channelsByColourType[] = {1, 0, 3, 1, 2, 0, 4};
    if (width > (1 << 20) || height > (1 << 20))
        return -1; // beyond the decoder's own pixel cap
    const int colourType = header[9];
    const int channels = colourType < 7 ? channelsByColourType[colourType] : 0;
    if (channels == 0)
        return -1;
    const qint64 rowBytes = (width * channels * header[8] + 7) / 8 + 1;
    // An interlaced picture's seven passes each add their own filter bytes.
    return height * rowBytes + (header[12] ? 7 * (height + 7) : 0);
}

// The chunks besides the pixel data that change how the pixels are drawn, each taken once
// and at no more than the size PNG gives it.
struct PixelChunk {
    const char* type;
    quint32 largestLength;
};
constexpr std::array pixelChunks{PixelChunk{"IHDR", 13},  PixelChunk{"PLTE", 3 * 256},
                                 PixelChunk{"tRNS", 256}, PixelChunk{"gAMA", 4},
                                 PixelChunk{"cHRM", 32},  PixelChunk{"sRGB", 1}};

// Its place in pixelChunks, or -1.
int pixelChunkIndex(QByteArrayView type)
{
    for (int i = 0; i < int(pixelChunks.size()); ++i) {
        if (type == pixelChunks[i].type)
            return i;
    }
    return -1;
}

// A chunk's first letter in upper case: a decoder must understand it to draw the picture.
bool isCritical(QByteArrayView type)
{
    return (type[0] & 0x20) == 0;
}

} // namespace

std::optional<QByteArray> pngPixelsOnly(const QByteArray& content)
{
    if (!content.startsWith(signature()))
        return content;
    const auto* bytes = reinterpret_cast<const uchar*>(content.constData());
    // The kept chunks as spans of the file, neighbours joined: a picture's run of IDAT
    // chunks is one span.
    struct Span {
        qsizetype at;
        qsizetype size;
    };
    QList<Span> kept;
    qsizetype keptBytes = 0;
    const auto keep = [&](qsizetype at, qsizetype size) {
        if (!kept.isEmpty() && kept.back().at + kept.back().size == at)
            kept.back().size += size;
        else
            kept.append({at, size});
        keptBytes += size;
    };
    qint64 announced = -1;
    qint64 pixelData = 0;
    std::array<bool, pixelChunks.size()> seen{};
    // The chunks as a decoder reads them: the header first, up to the end mark.
    for (qsizetype at = signature().size();;) {
        if (at + 12 > content.size())
            return std::nullopt;
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        if (length > static_cast<quint64>(content.size() - at - 12))
            return std::nullopt;
        const qsizetype chunkSize = 12 + static_cast<qsizetype>(length);
        const QByteArrayView type(content.constData() + at + 4, 4);
        const uchar* data = bytes + at + 8;
        if (chunkCrc(bytes + at + 4, 4 + static_cast<qsizetype>(length)) !=
            qFromBigEndian<quint32>(data + length))
            return std::nullopt;
        const bool first = at == signature().size();
        if (first != (type == "IHDR"))
            return std::nullopt;
        if (first) {
            if (length != 13)
                return std::nullopt;
            announced = announcedBytes(data);
            if (announced < 0)
                return std::nullopt;
        }
        const int pixelChunk = pixelChunkIndex(type);
        if (type == "IEND") {
            keep(at, chunkSize);
            break;
        }
        if (type == "IDAT") {
            pixelData += length;
            // Stored deflate blocks: 5 bytes per 64 KiB, and the zlib wrapper; room besides.
            if (pixelData > announced + announced / 64 + 1024)
                return std::nullopt;
            keep(at, chunkSize);
        } else if (pixelChunk >= 0) {
            const bool fits = !seen[pixelChunk] && length <= pixelChunks[pixelChunk].largestLength;
            // A decoder refuses a picture with such a critical chunk and passes over an
            // ancillary one.
            if (!fits && isCritical(type))
                return std::nullopt;
            if (fits)
                keep(at, chunkSize);
            seen[pixelChunk] = true;
        } else if (isCritical(type)) {
            return std::nullopt;
        }
        at += chunkSize;
    }
    if (pixelData == 0)
        return std::nullopt; // nothing to draw

    QByteArray stream;
    stream.reserve(signature().size() + keptBytes);
    stream += signature();
    for (const Span& span : kept)
        stream.append(content.constData() + span.at, span.size);
    return stream;
}

} // namespace zembrac
