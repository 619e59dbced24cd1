#pragma once

#include <cstdint>

namespace editor {

// The fill's random numbers, the same sequence for a seed on every compiler, standard library
// and version of this program, so a seed names a texture for good. The engine is PCG32
// (XSH RR: a 64-bit linear congruential state, multiplier 6364136223846793005, the output a
// xorshift of the high bits rotated by the top five), spelled out here instead of taken from
// <random>, whose distributions differ between libraries. The window seeds it once from the
// clock; the command line and the tests seed it.
class RandomSource {
public:
    // PCG's default stream; the increment is 2 * stream + 1.
    static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbu >> 1;

    RandomSource() : RandomSource(0) {}
    explicit RandomSource(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

    // As PCG's reference seeding (pcg32_srandom_r): state 0, one step, add the seed, one step.
    void seed(std::uint64_t seed);
    void seedFromClock();

    // The engine's next 32-bit output.
    std::uint32_t next();

    // 0 .. n - 1 with equal chance; 0 for n <= 0 without a draw. As PCG's reference
    // (pcg32_boundedrand_r): outputs below 2^32 mod n are drawn again, the rest taken mod n,
    // so a result needs one draw except with a chance of at most n / 2^32.
    int below(int n);

    friend bool operator==(const RandomSource&, const RandomSource&) = default;

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

} // namespace editor
