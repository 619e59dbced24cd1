#pragma once

#include "editor/session/TextureSession.h"

#include <cstdint>

namespace fill {

// Runs one fill over the session's texture, in place, with the seed and its settings and step
// limit. Throws FillError when a fill without a step limit stops covering the base colour,
// since it would never end, and when the session's stamp log passes its limit, where the run
// stops.
void generate(editor::TextureSession& session, std::uint64_t seed);

} // namespace fill
