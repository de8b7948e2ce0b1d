#pragma once

#include "faultwords.h"

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>

namespace zembrac {

// The least contrast between a caption's ink and its ground that reads: WCAG's minimum
// for controls and large text.
inline constexpr double readableContrast = 3.0;

// The contrast of two colours as WCAG defines it, from 1 (the same) to 21 (black and
// white).
[[nodiscard]] double contrastRatio(QRgb first, QRgb second);

// The contrast a caption in `colour` must keep under a skin: readableContrast, or a little
// less than the program's own window gives it, where the program chose a colour that
// stands out less (the green status line). A skin may not make a caption worse.
[[nodiscard]] double neededContrast(QRgb colour, QRgb programGround);

// A caption's ink: where a control drawn with its caption differs from the same control
// drawn without it, each pixel against the ground it covers. The two images have the same
// size and format. The caption's colour shows whole in its strongest pixels; an
// antialiased stroke one pixel wide blends most of its pixels into the ground.
struct Ink {
    int pixels = 0;          // pixels the caption changes
    int readablePixels = 0;  // of those, at least half way to the needed contrast
    double bestContrast = 1; // the strongest of them: the caption's colour on its ground
    double needed = readableContrast;
};

[[nodiscard]] Ink inkOf(const QImage& withCaption, const QImage& withoutCaption,
                        double needed = readableContrast);

// How many pixels differ between two images of 32 bits a pixel, of one size and format.
[[nodiscard]] int changedPixels(const QImage& first, const QImage& second);

// The share of a caption's ink that must read under a skin, of what the same caption has
// in the program's own look: most of it, so a caption half hidden or cut to a sliver is
// refused while a bolder or larger one passes.
inline constexpr double readableShare = 0.6;

// The readable pixels of `caption` as the program draws it: in `font`, black on white, at
// the device pixel ratio of the images it is compared with.
[[nodiscard]] int ownInkOf(const QString& caption, const QFont& font, qreal devicePixelRatio,
                           double needed = readableContrast);

// Whether that ink reads: the caption's colour at the needed contrast against its ground,
// and at least readableShare of `ownInk` standing out.
[[nodiscard]] bool readsWell(const Ink& ink, int ownInk);

// Why that ink does not read, for a line: its contrast rounded down and the needed one
// rounded up, or its share rounded down, so a refusal never reads as a pass.
[[nodiscard]] FaultWords inkFault(const Ink& ink, int ownInk);
// The same, after the words that say whose caption and in which state: `where` in each
// language, then why.
[[nodiscard]] FaultWords inkFaultOf(const FaultWords& where, const Ink& ink, int ownInk);

} // namespace zembrac
