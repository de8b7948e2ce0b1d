#pragma once

#include <QString>

namespace zembrac {

class RandomSource;

// One number of the address from a draw r in [0, 1): r × 255 in single precision, to the
// nearest whole number with halves to even, so 0 to 255.
[[nodiscard]] int addressNumber(float draw);

// Four draws, leftmost first, as a dotted address such as "7.128.0.255".
[[nodiscard]] QString drawSimulatedAddress(RandomSource& random);

} // namespace zembrac
