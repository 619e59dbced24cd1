/*
 * Tests PoissonDisc, which yields centres from next(random) until it returns none, over a width x
 * height area that may wrap as a torus. allCentres runs a disc to the end with a seeded
 * RandomSource. squaredDistance measures the gap between points, taking the shorter way round each
 * axis when wrapped. The parameterised test checks that centres stay at least D apart and that no
 * pixel is left with room for another. The other tests cover a distance wider than the torus,
 * repeatability per seed, and refused sizes.
 */
#include "editor/fill/PoissonDisc.h"
#include "editor/fill/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <vector>

using editor::Point;

namespace {

struct SpacingCase {
    int width;
    int height;
    int distance;
    bool wrap;
};

void PrintTo(const SpacingCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " D " << c.distance << (c.wrap ? " wrapped" : "");
}

std::vector<Point> allCentres(const SpacingCase& c, std::uint64_t seed) {
    editor::PoissonDisc disc({c.width, c.height}, c.distance, c.wrap);
    editor::RandomSource random(seed);
    std::vector<Point> centres;
    while (const auto p = disc.next(random)) {
        centres.push_back(*p);
    }
    return centres;
}

std::int64_t squaredDistance(Point a, Point b, const SpacingCase& c) {
    std::int64_t dx = std::abs(a.x - b.x);
    std::int64_t dy = std::abs(a.y - b.y);
    if (c.wrap) {
        // Wrapped, a gap can also be crossed the other way round as width - dx: on width 64, x 2
        // and x 60 are 4 apart, not 58.
        dx = std::min<std::int64_t>(dx, c.width - dx);
        dy = std::min<std::int64_t>(dy, c.height - dy);
    }
    return dx * dx + dy * dy;
}

class EvenSpacing : public ::testing::TestWithParam<SpacingCase> {};

// Every pair of centres at least D apart (across the wrap edges when wrapped), and the run ends
// only when no pixel at D or more from all of them is left.
TEST_P(EvenSpacing, KeepsTheDistanceAndLeavesNoRoom) {
    const SpacingCase c = GetParam();
    const std::vector<Point> centres = allCentres(c, 21);
    // Squares are compared in 64 bits, so no square roots are needed and the products cannot
    // overflow.
    const std::int64_t d2 = std::int64_t{c.distance} * c.distance;
    ASSERT_FALSE(centres.empty());
    for (std::size_t i = 0; i < centres.size(); ++i) {
        ASSERT_TRUE(centres[i].x >= 0 && centres[i].x < c.width && centres[i].y >= 0 &&
                    centres[i].y < c.height);
        for (std::size_t j = i + 1; j < centres.size(); ++j) {
            ASSERT_GE(squaredDistance(centres[i], centres[j], c), d2)
                << "centres " << i << " and " << j;
        }
    }
    // A pixel at D or more from every centre would still have room for one, so each pixel must be
    // nearer than D to some centre.
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            ASSERT_TRUE(std::any_of(centres.begin(), centres.end(),
                                    [&](Point p) {
                                        return squaredDistance(p, {x, y}, c) < d2;
                                    }))
                << "room left at " << x << ", " << y;
        }
    }
}

// The cases run from D 7, wrapped and not, to D 24, which exceeds half the height. They also
// include D 1, where every pixel must become a centre, and a 3-pixel strip lower than D.
INSTANTIATE_TEST_SUITE_P(PoissonDisc, EvenSpacing,
                         ::testing::Values(SpacingCase{64, 48, 7, true},
                                           SpacingCase{64, 48, 7, false},
                                           SpacingCase{53, 37, 24, true},
                                           SpacingCase{30, 20, 1, true},
                                           SpacingCase{90, 3, 4, true}));

TEST(PoissonDisc, ADistanceBeyondTheTorusLeavesOneCentre) {
    // On a 10 x 10 torus no two pixels are more than 5 apart on either axis, about 7.07 in all, so
    // D 24 allows only the first centre.
    EXPECT_EQ(allCentres({10, 10, 24, true}, 3).size(), 1u);
    EXPECT_GT(allCentres({10, 10, 24, false}, 3).size(), 0u);
}

TEST(PoissonDisc, TheSameSeedGivesTheSameCentres) {
    const SpacingCase c{80, 60, 9, true};
    EXPECT_EQ(allCentres(c, 5), allCentres(c, 5));
    // A different seed must change the run, showing the centres depend on the draws.
    EXPECT_NE(allCentres(c, 5), allCentres(c, 6));
}

TEST(PoissonDisc, RefusesSizesAndDistancesBelowOne) {
    EXPECT_THROW(editor::PoissonDisc({0, 5}, 3, true), std::invalid_argument);
    EXPECT_THROW(editor::PoissonDisc({5, 0}, 3, true), std::invalid_argument);
    EXPECT_THROW(editor::PoissonDisc({5, 5}, 0, false), std::invalid_argument);
}

} // namespace
