/*
 * Puts the random generator behind an interface; equal seeds give equal sequences.
 */
#pragma once

#include <QtGlobal>

#include <random>

namespace zembrac {

// The program's one pseudo-random generator.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed(float seed) = 0;
    // Uniform in [0, 1).
    [[nodiscard]] virtual float next() = 0;
};

class MersenneRandom final : public RandomSource {
public:
    MersenneRandom() = default;
    Q_DISABLE_COPY_MOVE(MersenneRandom)

    void reseed(float seed) override;
    [[nodiscard]] float next() override;

private:
    // Starts from mt19937's fixed default seed, so until reseed is called the sequence is the
    // same.
    std::mt19937 m_engine;
};

} // namespace zembrac
