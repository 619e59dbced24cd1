/*
 * Pins down the sequences editor::RandomSource produces: its raw 32-bit draws, the values below()
 * gives for a fixed seed, how it treats empty and one-value ranges, and that seed() restarts a
 * sequence whatever came before. firstBelow takes count draws of below(n) in order, so a test can
 * compare whole sequences at once.
 */
#include "editor/fill/RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

std::vector<int> firstBelow(editor::RandomSource& random, int n, int count) {
    std::vector<int> values;
    for (int k = 0; k < count; ++k) {
        values.push_back(random.below(n));
    }
    return values;
}

// The published outputs of PCG32 for seed 42 on stream 54 (the reference implementation's demo).
TEST(RandomSource, EngineIsPcg32) {
    editor::RandomSource random(42, 54);
    const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t value : expected) {
        EXPECT_EQ(random.next(), value);
    }
}

// Saved seeds name textures: any change of these values changes every texture made from a seed.
TEST(RandomSource, FirstValuesOfASeedAreFixed) {
    editor::RandomSource random(1);
    EXPECT_EQ(firstBelow(random, 1000, 10),
              (std::vector<int>{197, 265, 335, 412, 586, 123, 312, 891, 427, 380}));
}

// below(n) with n of 0 or less must return 0 and take no draw, while below(1) also returns 0 but
// takes one; the reference skips exactly one next(), so the two engines stay in step only if both
// rules hold.
TEST(RandomSource, NoChoiceGivesZeroAndOnlyAnEmptyRangeTakesNoDraw) {
    editor::RandomSource random(1);
    editor::RandomSource reference(1);
    for (const int n : {0, -5}) {
        EXPECT_EQ(random.below(n), 0) << n;
    }
    EXPECT_EQ(random.below(1), 0);
    reference.next();
    EXPECT_EQ(random.next(), reference.next());
}

// 2000 draws over 8 values: a value never drawn or one outside 0..7 makes the set differ.
TEST(RandomSource, DrawsEveryValueOfTheRangeAndNothingElse) {
    editor::RandomSource random(2);
    std::set<int> seen;
    for (int k = 0; k < 2000; ++k) {
        seen.insert(random.below(8));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// The ranges run up to 0x7FFFFFFF, the largest int, and every result must still land in [0, n).
TEST(RandomSource, LargeRangesStayInside) {
    editor::RandomSource random(3);
    for (const int n : {3, 16384, 1 << 30, 0x7FFFFFFF}) {
        for (int k = 0; k < 1000; ++k) {
            const int value = random.below(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
    }
}

// Seeding b from the clock first checks that seed(42) replaces all earlier state, so b then draws
// exactly what a fresh engine seeded with 42 does.
TEST(RandomSource, SameSeedSameSequence) {
    editor::RandomSource a(42);
    editor::RandomSource b;
    b.seedFromClock();
    b.seed(42);
    for (int k = 0; k < 50; ++k) {
        ASSERT_EQ(a.below(1000), b.below(1000));
    }
}

} // namespace
