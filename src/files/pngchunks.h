#pragma once

#include <QByteArray>

#include <optional>

namespace zembrac {

// The PNG a decoder is to be handed: only the chunks that make its pixels, so that what a
// file carries beside them (text, compressed text, profiles, frames of an animation) is
// never inflated nor kept with the image. Kept as they stand, in their order: the header,
// the palette, the transparency, the small fixed-size colour chunks (gAMA, cHRM, sRGB),
// each once, the pixel data's IDAT chunks and the end mark. Such a stream is at most the
// IDAT chunks and 2 KiB, and is itself handed back unchanged.
//
// Nothing comes back when the file is a PNG no decoder would take or one written to
// overwork it: a chunk that runs past the end or fails its CRC, a first chunk other than
// the header, a critical chunk no decoder knows, no end mark, or compressed pixel data
// larger than the pixels its header announces could need (deflate never grows data by
// more than a few bytes in a thousand, so more is a stream written to inflate far past
// the picture). A file that is no PNG at all comes back as it is, for the decoder of its
// own format to take or refuse.
[[nodiscard]] std::optional<QByteArray> pngPixelsOnly(const QByteArray& content);

} // namespace zembrac
