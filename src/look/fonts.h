#pragma once

#include <QFont>
#include <QString>

namespace zembrac {

// What a run writes into labels besides their captions: the vote count, the clock, the
// address and the date, in digits, colons, dots, slashes and a blank.
[[nodiscard]] inline QString figureCharacters()
{
    return QStringLiteral("0123456789:./ ");
}

// Maps the Windows Chinese faces the window names onto faces found on this system, with
// Simplified Chinese glyph shapes whatever the locale, and sets the window font. The Song
// face is drawn from its one-bit strikes only where they draw every character of
// `songText` (and the figure characters and "：") whole here.
void installFonts(const QString& songText = QString());

enum class FontKey { Song, YaHei, Window };

// The font of a control: Song ("宋体") or YaHei ("微软雅黑") at 10.5 pt, or the window font.
[[nodiscard]] QFont fontFor(FontKey key);

} // namespace zembrac
