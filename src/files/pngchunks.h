#pragma once

#include <QByteArray>

namespace zembrac {

// Whether a PNG's compressed pixel data (its IDAT chunks) is no larger than the pixels
// its header announces could need: deflate never grows data by more than a few bytes in
// a thousand, so more than that is a stream written to inflate far past the picture,
// which would keep a decoder busy for seconds. Only the chunks a decoder reads count:
// from the header, which must come first, to the end mark. A file whose chunks are broken
// (one runs past the end or fails its CRC) does not fit; a file that is no PNG at all is
// left to the decoder, which refuses it.
[[nodiscard]] bool pngDataFitsItsHeader(const QByteArray& content);

} // namespace zembrac
