#pragma once

#include <QByteArray>
#include <QList>

class QFont;

namespace zembrac {

// The pixel sizes at which a face carries hand-tuned one-bit bitmaps of its glyphs (its
// "strikes"), read from the face's embedded bitmap location table (EBLC). Empty for a
// table that is missing or malformed.
[[nodiscard]] QList<int> monochromeStrikes(const QByteArray& eblcTable);

// Whether the face that renders `font` has a one-bit strike at `pixelSize` device pixels.
[[nodiscard]] bool hasMonochromeStrike(const QFont& font, int pixelSize);

} // namespace zembrac
