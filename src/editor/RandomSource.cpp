/*
 * Wraps a 64-bit Mersenne Twister, seeded either from the clock's tick count or by the caller.
 */
#include "RandomSource.h"

#include <chrono>

namespace editor {

RandomSource::RandomSource() = default;

void RandomSource::seedFromClock() {
    seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int RandomSource::Random(int n) {
    // The check comes first because a distribution over 0 .. n - 1 needs n of at least 1.
    if (n <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace editor
