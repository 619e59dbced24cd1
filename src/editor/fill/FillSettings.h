#pragma once

#include "Variation.h"
#include "editor/paint/CutOut.h"
#include "editor/paint/Placement.h"
#include "editor/raster/Color.h"

#include <array>

namespace editor {

// Where the random fill places: anywhere, only on points that still show the base colour, or
// on every remaining base-colour point in row order.
enum class FillKind { Anywhere, Free, Remaining };

// Which orientations a piece may take: unchanged only, mirrored left-right, or any of the
// eight turns and mirrors.
enum class OrientationMode { None, Mirror, Rotate };

// Memory slots 01..10.
inline constexpr int kSlotCount = 10;

// The ranges the front ends offer for the stamp settings below; spacing goes up to kMaxSide.
inline constexpr int kMaxTurnDegrees = 180;
inline constexpr int kMinScalePercent = 10;
inline constexpr int kMaxScalePercent = 400;
inline constexpr int kMaxShiftPercent = 100; // brightness and saturation
inline constexpr int kMaxHueDegrees = 180;
inline constexpr int kMaxWeight = 1000;
inline constexpr int kMaxFreeTolerance = 255;

// The settings a fill reads afresh at every pass. The defaults are the editor's start state.
struct FillSettings {
    FillKind kind = FillKind::Anywhere;
    OrientationMode orientation = OrientationMode::None;
    bool seamless = true;
    BlendMode blend = kDefaultBlend;
    Color base = white;
    // Applied to a piece as it is taken from a slot, by a click or by the fill.
    CutOut cutOut;
};

// The settings of each stamp and of the run's spacing, read afresh at every pass like the
// above. Each starts off, so the fill draws and places exactly as without them.
struct StampSettings {
    VariationSettings variation;
    std::array<int, kSlotCount> weights{1, 1, 1, 1, 1,
                                        1, 1, 1, 1, 1}; // chance of each slot, by number
    int spacing = 0;   // least distance in pixels between one run's stamp centres; 0: none
    int coverage = 0;  // percent of the texture covered that ends the run; 0: no target
    int tolerance = 0; // how far a colour may lie from the base colour and still count as free
};

} // namespace editor
