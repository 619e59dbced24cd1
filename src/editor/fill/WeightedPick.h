#pragma once

#include "RandomSource.h"

#include <span>

namespace editor {

// Index k drawn with chance weights[k] / (sum of weights), by one draw below(sum): with every
// weight 1 this is below(n), draw for draw, so equal weights keep a seed's texture. Weight 0
// never picks its entry. Throws std::invalid_argument for a negative weight or a sum of 0 or
// beyond int, without drawing.
int pickWeighted(RandomSource& random, std::span<const int> weights);

} // namespace editor
