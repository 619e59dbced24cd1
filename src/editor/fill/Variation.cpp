/*
 * Draws one stamp's turn, scale and colour shift from the settings, in the header's fixed order.
 */
#include "Variation.h"

namespace editor {

namespace {

// Uniform in -range .. range in steps of 1 / steps; no draw for a range of 0.
double drawSymmetric(RandomSource& random, int range, int steps) {
    if (range <= 0) {
        return 0;
    }
    const int reach = range * steps;
    // E.g. range 2, steps 10: below(41) gives 0..40, minus 20, over 10, so -2.0..2.0 in 0.1 steps.
    return double(random.below(2 * reach + 1) - reach) / steps;
}

} // namespace

StampVariation drawVariation(RandomSource& random, const VariationSettings& settings) {
    StampVariation v;
    v.turn.degrees = drawSymmetric(random, settings.angle, 100);
    double percent = settings.scaleMin;
    if (settings.scaleMin < settings.scaleMax) {
        // scaleMin 80, scaleMax 120: below(4001) / 100 adds 0..40.00 to 80.
        percent += random.below(100 * (settings.scaleMax - settings.scaleMin) + 1) / 100.0;
    }
    v.turn.scale = percent / 100;
    v.shift.hue = drawSymmetric(random, settings.hue, 10);
    v.shift.saturation = drawSymmetric(random, settings.saturation, 10);
    v.shift.value = drawSymmetric(random, settings.value, 10);
    return v;
}

} // namespace editor
