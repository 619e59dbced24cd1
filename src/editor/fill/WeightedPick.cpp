/*
 * Checks the weights before any draw, then walks a single below(total) draw down the running
 * weights.
 */
#include "WeightedPick.h"

#include <climits>
#include <cstdint>
#include <stdexcept>

namespace editor {

int pickWeighted(RandomSource& random, std::span<const int> weights) {
    std::int64_t total = 0;
    for (const int w : weights) {
        if (w < 0) {
            throw std::invalid_argument("pickWeighted: negative weight");
        }
        total += w;
    }
    if (total == 0 || total > INT_MAX) {
        throw std::invalid_argument("pickWeighted: weights sum to 0 or beyond int");
    }
    int rest = random.below(static_cast<int>(total));
    int k = 0;
    // Weights 2,0,3 with rest 3: 3-2 leaves 1, weight 0 is always passed, 1 < 3 picks 2.
    while (rest >= weights[std::size_t(k)]) {
        rest -= weights[std::size_t(k)];
        ++k;
    }
    return k;
}

} // namespace editor
