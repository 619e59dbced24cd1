#pragma once

#include <cstdint>
#include <random>

namespace editor {

// The fill's random numbers. The window seeds it once from the clock; tests seed it.
class RandomSource {
public:
    RandomSource();
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

    void seed(std::uint64_t seed) { engine_.seed(seed); }
    void seedFromClock();
    // Uniform in 0 .. n - 1; 0 for n <= 0.
    int Random(int n);

private:
    std::mt19937_64 engine_;
};

} // namespace editor
