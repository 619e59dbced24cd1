#pragma once

#include "RandomSource.h"
#include "editor/raster/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace editor {

// Evenly spaced stamp centres for one run: Poisson-disc sampling after Bridson. Each new centre
// lies at `distance` or more from every earlier one, across the wrap edges as well when `wrap`
// is set (on the torus). A background grid whose cells hold at most one centre keeps each test
// to the few cells around it, so the cost grows with the number of centres. When Bridson's
// active list runs dry, a sweep over the empty cells picks up every pixel still left, so the
// run ends exactly when no point at `distance` or more from all centres is left.
//
// Draws, all from the given source: the first centre x, then y; each later one the active
// centre below(active count), then per attempt dx and dy below(4 distance + 1) until the
// offset lies in the ring from distance to twice the distance; a centre found by the sweep
// below(free pixels of its cell).
class PoissonDisc {
public:
    // Throws std::invalid_argument unless width, height and distance are at least 1.
    PoissonDisc(Size area, int distance, bool wrap);

    // The next centre, or none once no point is left.
    std::optional<Point> next(RandomSource& random);

private:
    // The cells first, first + 1, ... (count of them), modulo the grid's side.
    struct CellRange {
        int first;
        int count;
    };

    std::optional<Point> grow(RandomSource& random);
    std::optional<Point> sweep(RandomSource& random);
    void freePixelsOfCell(int cx, int cy, std::vector<Point>& free) const;
    int pastCoveredRun(Point p, const std::vector<Point>& centres) const;
    std::optional<Point> candidateAround(Point p, RandomSource& random) const;
    bool fits(Point q) const;
    bool tooClose(Point a, Point b) const;
    CellRange around(int cell, int reach, int total) const;
    std::size_t cellIndex(Point p) const;
    Point add(Point p);

    int width_;
    int height_;
    int distance_;
    bool wrap_;
    std::int64_t distanceSquared_;
    int columns_;
    int rows_;
    int reachX_;
    int reachY_;
    // An empty cell of the grid. The cells hold their centres themselves, and so does the
    // active list: a test then reads nothing beyond the cells around it, which matters once the
    // grid is far larger than the caches.
    static constexpr Point kEmptyCell{-1, -1};

    std::vector<int> halfWidth_; // by dy: the largest dx with dx² + dy² below distance²
    std::vector<Point> grid_;
    std::vector<Point> active_;
    bool started_ = false;
    std::size_t sweepCell_ = 0;
};

} // namespace editor
