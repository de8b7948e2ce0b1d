#include "pngchunks.h"

#include <QtEndian>

#include <array>

namespace zembrac {

namespace {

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

} // namespace

bool pngDataFitsItsHeader(const QByteArray& content)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!content.startsWith(signature))
        return true;
    const auto* bytes = reinterpret_cast<const uchar*>(content.constData());
    qint64 announced = -1;
    qint64 compressed = 0;
    // The chunks as a decoder reads them: the header first, the data, up to the end mark.
    // A chunk that runs past the file or fails its CRC makes the file broken.
    for (qsizetype at = signature.size();;) {
        if (at + 12 > content.size())
            return false;
        const quint32 length = qFromBigEndian<quint32>(bytes + at);
        if (length > static_cast<quint64>(content.size() - at - 12))
            return false;
        const QByteArrayView type(content.constData() + at + 4, 4);
        const uchar* data = bytes + at + 8;
        if (chunkCrc(bytes + at + 4, 4 + static_cast<qsizetype>(length)) !=
            qFromBigEndian<quint32>(data + length))
            return false;
        const bool first = at == signature.size();
        if (first != (type == "IHDR"))
            return false;
        if (first) {
            if (length < 13)
                return false;
            announced = announcedBytes(data);
            if (announced < 0)
                return true; // the decoder refuses it at once
        } else if (type == "IDAT") {
            compressed += length;
        } else if (type == "IEND") {
            break;
        }
        at += 12 + static_cast<qsizetype>(length);
    }
    // Stored deflate blocks: 5 bytes per 64 KiB, and the zlib wrapper; room besides.
    return compressed <= announced + announced / 64 + 1024;
}

} // namespace zembrac
