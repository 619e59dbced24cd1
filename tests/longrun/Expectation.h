#pragma once

#include "editor/history/PaintCounter.h"
#include "editor/raster/Bitmap.h"

#include <QSize>

#include <optional>
#include <vector>

enum class Walk { Undo, Redo };

// The window's paint counter as the check models it: paints since the last snapshot, or
// kCountingSuspended while snapshots wait for the end of a fill.
inline constexpr int kCountingSuspended = 10;

inline int modelledCounter(const editor::PaintCounter& counter) {
    return counter.cadence() == editor::SnapshotCadence::AtEnd ? kCountingSuspended
                                                               : counter.paints();
}

// What one user step should do to the undo ring and the texture.
struct Expectation {
    std::vector<Walk> walk; // undo and redo steps asked for, in order
    // Snapshots pushed: a range where the count depends on paints the step cannot foresee.
    int minPushes = 0;
    int maxPushes = 0;
    std::optional<editor::Bitmap> texture; // the texture afterwards, where the step knows it
    std::optional<QSize> size;
    std::optional<int> paintCounter;
    int errors = 0; // messages the step shows
    int warnings = 0;

    static Expectation none() { return {}; }
    static Expectation pushes(int n) {
        Expectation e;
        e.minPushes = e.maxPushes = n;
        return e;
    }
    static Expectation steps(std::vector<Walk> walk) {
        Expectation e;
        e.walk = std::move(walk);
        return e;
    }
};
