#pragma once

#include <QString>
#include <QtGlobal>

namespace zembrac {

// The skin's bounds, in pixels unless named otherwise.
// Any length, either way: what is larger is no look but a geometry.
inline constexpr double largestLength = 1024;
// Sizes and places of the parts of controls (a group box's title, an indicator).
inline constexpr double largestPartSize = 32;
// Margins, of group boxes and parts only.
inline constexpr double largestMargin = 16;
inline constexpr double largestPadding = 8;
inline constexpr double largestBorder = 4;
inline constexpr double largestSpacing = 16;
// Fonts of readable sizes. Simplified Chinese needs about 12 pixels a character at scale 1
// to keep its strokes apart: the size of the smallest bitmap strikes Chinese fonts carry
// and of Windows' own Chinese captions (9 pt). Smaller characters run their strokes
// together whatever their colour.
inline constexpr double smallestFont = 12;
inline constexpr double largestFont = 32;
// The largest skin file the engine reads, in bytes, a larger one refused whole: room for
// the shipped skin (about 1.3 KiB) to grow many times over; a larger file is no skin the
// window needs, only work for the style-sheet reader.
inline constexpr qint64 largestSkinBytes = qint64{64} * 1024;
// The most rules a skin gives Qt; the shipped skin has a dozen.
inline constexpr int largestRuleCount = 256;
// What a sheet smaller than this many characters may grow to as it is written out.
inline constexpr qsizetype smallestRoom = 1024;

// Whom a rule can reach, read from its selectors as written out: the subject of each
// selector (its last compound) by type, class, #name and ::part.
struct RuleTarget {
    bool partsOnly = true;        // every subject is a ::part of a control, never a control
    bool groupBoxesOnly = true;   // every subject is a QGroupBox or one of its parts
    bool mayReachAButton = false; // some subject may be a push button
    bool mayReachATitle = false;  // some subject is a frame's title
};

[[nodiscard]] RuleTarget targetOf(const QString& selectors);

// How far a property may go in a rule. The skin changes the look and never a control's
// size or place: sizes and positions only for parts of controls (a frame's title only
// nudged along the frame's top, from the edge its origin gives), margins only for group
// boxes and parts, small paddings and border widths, fonts of readable sizes, and for
// the buttons nothing see-through.
struct PropertyLimit {
    bool allowed = false;
    bool capped = false;       // lengths at the top level of the value lie within the bounds
    double smallestPx = 0;     // when capped
    double largestPx = 0;      // when capped
    bool unitlessFree = false; // a bare number is not a length here (a font's weight)
    bool opaqueOnly = false;   // colours must be opaque
};

[[nodiscard]] PropertyLimit limitOf(const QString& property, const RuleTarget& target);

} // namespace zembrac
