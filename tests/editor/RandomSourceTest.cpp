#include "editor/RandomSource.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(RandomSource, NoChoiceGivesZero) {
    editor::RandomSource random(1);
    for (const int n : {1, 0, -5}) {
        EXPECT_EQ(random.Random(n), 0) << n;
    }
}

TEST(RandomSource, DrawsEveryValueOfTheRangeAndNothingElse) {
    editor::RandomSource random(2);
    std::set<int> seen;
    for (int k = 0; k < 2000; ++k) {
        seen.insert(random.Random(8));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(RandomSource, SameSeedSameSequence) {
    editor::RandomSource a(42);
    editor::RandomSource b;
    b.seedFromClock();
    b.seed(42);
    for (int k = 0; k < 50; ++k) {
        ASSERT_EQ(a.Random(1000), b.Random(1000));
    }
}

} // namespace
