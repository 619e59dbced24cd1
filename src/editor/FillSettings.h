#pragma once

#include "Color.h"
#include "CutOut.h"
#include "Placement.h"

namespace editor {

// Where the random fill places: anywhere, only on points that still show the base colour, or
// on every remaining base-colour point in row order.
enum class FillKind { Anywhere, Free, Remaining };

// Which orientations a piece may take: unchanged only, mirrored left-right, or any of the
// eight turns and mirrors.
enum class OrientationMode { None, Mirror, Rotate };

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

} // namespace editor
