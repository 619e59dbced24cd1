#pragma once

#include "RandomSource.h"
#include "editor/paint/ColorShift.h"
#include "editor/paint/Resample.h"

namespace editor {

// How much each stamp may vary. Every part starts off; a part draws only while it is on.
struct VariationSettings {
    int angle = 0;      // turn within ±angle degrees, 0..180
    int scaleMin = 100; // scale in percent, drawn between min and max
    int scaleMax = 100;
    int hue = 0;        // ±degrees
    int saturation = 0; // ±percent
    int value = 0;      // ±percent

    bool turns() const { return angle != 0 || scaleMin != 100 || scaleMax != 100; }
    bool shiftsColour() const { return hue != 0 || saturation != 0 || value != 0; }
};

// One stamp's drawn variation.
struct StampVariation {
    Turn turn;
    ColorShift shift;
};

// The draws of one stamp of the random fill, in this fixed order; a step whose setting is off
// draws nothing, so with every setting off the order is the one the fill always had:
//   1. the slot: below(sum of the slot weights), which is below(slot count) with equal weights;
//   2. the orientation code: below(2) with mirror, below(8) with rotate;
//   3. the angle, while angle > 0: below(200 angle + 1), in hundredths of a degree;
//   4. the scale, while min < max: below(100 (max - min) + 1), in hundredths of a percent;
//   5. the hue, while hue > 0: below(20 hue + 1), in tenths of a degree;
//   6. the saturation, while saturation > 0: below(20 saturation + 1), in tenths of a percent;
//   7. the value, while value > 0: below(20 value + 1), in tenths of a percent;
//   8. the position: x then y below the texture's size, or the spaced centre's draws while even
//      spacing is on (PoissonDisc); none for the remaining-area kind.
// Steps 3 to 7 are drawVariation's.
StampVariation drawVariation(RandomSource& random, const VariationSettings& settings);

} // namespace editor
