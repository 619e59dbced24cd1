#pragma once

#include "editor/paint/Blend.h"
#include "editor/raster/Color.h"

#include <optional>
#include <string>

namespace editor {

// One placement as the stamp log keeps it: enough to paint it again without drawing a random
// number. Every default means "off", so a record of a plain placement sets only the slot, the
// orientation code, the position and the blend mode.
struct StampRecord {
    // Which parts crossed the texture's edge and were painted at the opposite edge.
    struct Wrap {
        bool x = false;
        bool y = false;
        friend bool operator==(const Wrap&, const Wrap&) = default;
    };

    // Percent of value and saturation, degrees of hue; zero leaves the colours as they are.
    struct Shift {
        double value = 0;
        double hue = 0;
        double saturation = 0;
        friend bool operator==(const Shift&, const Shift&) = default;
    };

    // The key colour made transparent, how far a colour may lie from it, and the width of the
    // soft edge in pixels.
    struct CutOut {
        Color key = black;
        int tolerance = 0;
        int softEdge = 0;
        friend bool operator==(const CutOut&, const CutOut&) = default;
    };

    int slot = 0;         // index into the slot pictures, from 0
    std::string slotFile; // the slot picture's file name, UTF-8; empty when it had none
    int orientation = 0;  // orientation code 0..7 (orientPiece)
    double angle = 0;     // degrees, clockwise on screen, after the orientation
    double scale = 100;   // percent
    Shift shift;
    int x = 0; // centre of the stamp in the texture
    int y = 0;
    Wrap wrap;
    BlendMode blend = BlendMode::Darker;
    std::optional<CutOut> cutOut;

    friend bool operator==(const StampRecord&, const StampRecord&) = default;
};

} // namespace editor
