#pragma once

#include "editor/paint/Blend.h"
#include "editor/raster/Bitmap.h"

namespace editor {

// How stamps of a height map meet: the higher ground stays, or the later stamp covers.
enum class HeightRule { HigherWins, LaterWins };

// Kopie lets the later stamp win; the other modes keep the higher ground.
constexpr HeightRule heightRuleFor(BlendMode mode) {
    return mode == BlendMode::Copy ? HeightRule::LaterWins : HeightRule::HigherWins;
}

// A height stamp's pixel as grey: its luminance in all three channels, its alpha kept, so the
// grey conversion of a colour piece is its height.
constexpr Bitmap::Pixel heightOf(Bitmap::Pixel p) {
    const auto grey = static_cast<Bitmap::Pixel>(pixelLuminance(p));
    return (p & 0xFF000000u) | grey << 16 | grey << 8 | grey;
}

// What the stamp's grey pixel `stamp` leaves over the height `texture`, before its alpha mixes
// it in: on equal heights the texture stays.
constexpr Bitmap::Pixel mergeHeight(Bitmap::Pixel texture, Bitmap::Pixel stamp, HeightRule rule) {
    const bool higher = pixelLuminance(stamp) > pixelLuminance(texture);
    return rule == HeightRule::LaterWins || higher ? stamp : texture;
}

} // namespace editor
