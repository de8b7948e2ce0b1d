#include "randomsource.h"

#include <bit>

namespace zembrac {

void MersenneRandom::reseed(float seed)
{
    // The seed's bit pattern, so seeds a fraction of a second apart differ.
    m_engine.seed(std::bit_cast<std::uint32_t>(seed));
}

float MersenneRandom::next()
{
    // 24 random bits fill a float's mantissa exactly, so 1.0 can never come out.
    return static_cast<float>(m_engine() >> 8) / 16777216.0f;
}

} // namespace zembrac
