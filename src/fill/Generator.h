#pragma once

#include "FillMaterial.h"

#include "editor/FillSettings.h"

#include <cstdint>

namespace fill {

// Runs one fill over a copy of the material's texture with the seed and returns the result.
// `steps` placements end it (0: no limit). Throws FillError when a fill without a step limit
// stops covering the base colour, since it would never end.
editor::Bitmap generate(const FillMaterial& material, const editor::FillSettings& settings,
                        int steps, std::uint64_t seed);

} // namespace fill
