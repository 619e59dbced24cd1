/*
 * Steps a 64-bit state by multiply-and-add, outputs a permutation of the old state, and narrows
 * outputs to a range by rejection.
 */
#include "RandomSource.h"

#include <chrono>

namespace editor {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005u;

} // namespace

RandomSource::RandomSource(std::uint64_t seed, std::uint64_t stream)
    : increment_((stream << 1) | 1u) {
    this->seed(seed);
}

void RandomSource::seed(std::uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

void RandomSource::seedFromClock() {
    seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

std::uint32_t RandomSource::next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<std::uint32_t>(old >> 59);
    // The & 31 keeps the left shift below 32 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

int RandomSource::below(int n) {
    if (n <= 0) {
        return 0;
    }
    const auto bound = static_cast<std::uint32_t>(n);
    // Unsigned 0 - bound wraps, so threshold is 2^32 mod n; n = 3 gives 1.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = next();
        if (r >= threshold) {
            return static_cast<int>(r % bound);
        }
    }
}

} // namespace editor
