/*
 * Tests pickWeighted, which draws an index from a RandomSource with chance in proportion to its
 * weight. Twin sources seeded alike check three things. Weights of one must give exactly the
 * values and draw count of below(n), and counts over many picks must follow the weights. Refused
 * weight lists must throw before any draw.
 */
#include "editor/fill/WeightedPick.h"
#include "editor/fill/RandomSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Equal weights must leave a seed's texture as it was: the same values from the same draws.
TEST(WeightedPick, WeightsOfOneAreTheUniformDraw) {
    for (const int n : {1, 2, 3, 10}) {
        editor::RandomSource weighted(7);
        editor::RandomSource uniform(7);
        const std::vector<int> ones(std::size_t(n), 1);
        for (int k = 0; k < 200; ++k) {
            // Each pick must match below(n) value for value; the check after the loop shows it
            // also took the same number of draws.
            ASSERT_EQ(editor::pickWeighted(weighted, ones), uniform.below(n)) << n;
        }
        EXPECT_EQ(weighted.next(), uniform.next());
    }
}

TEST(WeightedPick, CountsFollowTheWeights) {
    editor::RandomSource random(11);
    const std::vector<int> weights = {9, 0, 1, 30};
    std::vector<int> counts(weights.size());
    const int draws = 40000;
    for (int k = 0; k < draws; ++k) {
        ++counts[std::size_t(editor::pickWeighted(random, weights))];
    }
    EXPECT_EQ(counts[1], 0);
    // The weights sum to 40, so weight 9 expects 40000 * 9 / 40 = 9000 picks.
    EXPECT_NEAR(counts[0], draws * 9 / 40, 300);
    EXPECT_NEAR(counts[2], draws * 1 / 40, 150);
    EXPECT_NEAR(counts[3], draws * 30 / 40, 400);
}

TEST(WeightedPick, RefusesWeightsWithoutAChoiceAndDrawsNothing) {
    editor::RandomSource random(3);
    editor::RandomSource untouched(3);
    // Refused: no weights, all zero, a negative weight, and a sum of 0x7FFFFFFF + 1 that passes
    // the int range.
    const std::vector<std::vector<int>> refused = {{}, {0, 0}, {2, -1}, {0x7FFFFFFF, 1}};
    for (const auto& weights : refused) {
        EXPECT_THROW(editor::pickWeighted(random, weights), std::invalid_argument);
    }
    EXPECT_EQ(random.next(), untouched.next());
}

} // namespace
