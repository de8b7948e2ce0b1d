#pragma once

#include <QString>
#include <QtGlobal>

namespace zembrac {

// The value of the number a text begins with; 0 when it begins with none.
// Blanks (space, tab, CR, LF) are skipped wherever they stand, so " 1 5" reads 15, the way
// a stray space typed into a number does not end it. The number is an optional sign,
// digits with at most one ".", and an optional exponent (E or e, optional sign, digits);
// reading stops at the first character that cannot continue it. Magnitudes beyond double
// range read as infinity, tiny ones as 0.
[[nodiscard]] double leadingNumber(const QString& text);

// Nearest whole number; an exact half goes to the even neighbour.
[[nodiscard]] double roundHalfEven(double value);

// Plain decimal text: a minus sign when negative, no leading zeros, no grouping.
[[nodiscard]] QString decimalText(qint64 value);

} // namespace zembrac
