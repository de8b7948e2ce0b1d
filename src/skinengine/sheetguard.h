#pragma once

#include <QString>

namespace zembrac {

// What a skin may ask of the program. A skin is data from outside: a file it names could
// be a pipe that blocks for ever or a picture of gigapixels, and a length could ask every
// control for a petabyte backing store. The window is 536 x 524 pixels; nothing it shows
// needs more than these.
struct SheetLimits {
    qint64 largestFileBytes = qint64{4} * 1024 * 1024;
    qint64 largestPicturePixels = qint64{2048} * 2048;
    double longestLengthPixels = 1024;
};

// The style sheet without every declaration that names a file other than a regular file
// within the limits (a picture also within the pixel limit), or that sets a length beyond
// the longest. Everything else is kept as written.
[[nodiscard]] QString guardedSheet(const QString& sheet, const SheetLimits& limits = {});

} // namespace zembrac
