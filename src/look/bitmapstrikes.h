#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

#include <optional>

class QFont;

namespace zembrac {

// The pixel sizes at which a face carries hand-tuned one-bit bitmaps of its glyphs (its
// "strikes"), read from the face's embedded bitmap location table (EBLC). Empty for a
// table that is missing or malformed.
[[nodiscard]] QList<int> monochromeStrikes(const QByteArray& eblcTable);

// Whether the face that renders `font` has a one-bit strike at `pixelSize` device pixels.
[[nodiscard]] bool hasMonochromeStrike(const QFont& font, int pixelSize);

// The first character of `text` that `font`, drawn without antialiasing (from its
// strikes), draws blank or with strokes missing, measured by its ink against the same
// character drawn from its outlines; none when every character is whole. A character the
// face does not hold is drawn by another face, and not judged. Some platforms
// (Wine) draw glyphs of a face's strikes blank or in part although its tables hold them.
[[nodiscard]] std::optional<QChar> firstBrokenStrikeGlyph(const QFont& font, const QString& text);

} // namespace zembrac
