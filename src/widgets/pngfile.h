#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zembrac {

// A PNG picture, read as PNG only: naming the format and guessing nothing from the
// content keeps Qt from loading every image plug-in to ask each. Null when unreadable.
[[nodiscard]] QImage readPng(const QString& path);

// Whether a PNG's compressed pixel data (its IDAT chunks) is no larger than the pixels
// its header announces could need: deflate never grows data by more than a few bytes in
// a thousand, so more than that is a stream written to inflate far past the picture,
// which would keep a decoder busy for seconds. A file that is no PNG, or whose chunks
// cannot be read, is left to the decoder.
[[nodiscard]] bool pngDataFitsItsHeader(const QByteArray& content);

} // namespace zembrac
