#include "PoissonDisc.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace editor {

namespace {

// Attempts around an active centre before it retires, as in Bridson's paper.
constexpr int kAttempts = 30;

// The widest cell whose pixels all lie closer than `distance` to each other, so a cell holds at
// most one centre: two pixels of a cell c wide are at most c - 1 apart along each axis.
int cellWidth(int distance) {
    const std::int64_t d2 = std::int64_t{distance} * distance;
    int m = static_cast<int>(std::sqrt(double(d2 - 1) / 2));
    while (2 * std::int64_t{m + 1} * (m + 1) < d2) {
        ++m;
    }
    while (m > 0 && 2 * std::int64_t{m} * m >= d2) {
        --m;
    }
    return m + 1;
}

// Cell k holds the pixels x with k * size <= x * cells < (k + 1) * size, so cells differ by at
// most one pixel in width, also across the wrap edge.
int cellOfPixel(int v, int cells, int size) {
    return static_cast<int>(std::int64_t{v} * cells / size);
}

int firstPixelOfCell(int k, int cells, int size) {
    return static_cast<int>((std::int64_t{k} * size + cells - 1) / cells);
}

// How many cells a distance below `distance` may cross, given the narrowest cell.
int reachFor(int distance, int cells, int size) {
    const int narrowest = std::max(1, size / cells);
    return (distance - 1 + narrowest - 1) / narrowest;
}

} // namespace

PoissonDisc::PoissonDisc(Size area, int distance, bool wrap)
    : width_(area.width), height_(area.height), distance_(distance), wrap_(wrap),
      distanceSquared_(std::int64_t{distance} * distance) {
    if (width_ < 1 || height_ < 1 || distance < 1) {
        throw std::invalid_argument("PoissonDisc: size and distance must be at least 1");
    }
    const int cell = cellWidth(distance);
    columns_ = (width_ + cell - 1) / cell;
    rows_ = (height_ + cell - 1) / cell;
    reachX_ = reachFor(distance, columns_, width_);
    reachY_ = reachFor(distance, rows_, height_);
    grid_.assign(std::size_t(columns_) * rows_, kEmptyCell);
    halfWidth_.resize(std::size_t(distance));
    for (int dy = 0; dy < distance; ++dy) {
        int dx = static_cast<int>(std::sqrt(double(distanceSquared_ - std::int64_t{dy} * dy)));
        while (std::int64_t{dx} * dx + std::int64_t{dy} * dy >= distanceSquared_) {
            --dx;
        }
        while (std::int64_t{dx + 1} * (dx + 1) + std::int64_t{dy} * dy < distanceSquared_) {
            ++dx;
        }
        halfWidth_[std::size_t(dy)] = dx;
    }
}

std::optional<Point> PoissonDisc::next(RandomSource& random) {
    if (!started_) {
        started_ = true;
        const int x = random.below(width_);
        return add({x, random.below(height_)});
    }
    if (const std::optional<Point> p = grow(random)) {
        return p;
    }
    return sweep(random);
}

// Bridson: try around a random active centre; one that finds no room retires.
std::optional<Point> PoissonDisc::grow(RandomSource& random) {
    while (!active_.empty()) {
        const auto k = std::size_t(random.below(static_cast<int>(active_.size())));
        const Point around = active_[k];
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            if (const std::optional<Point> q = candidateAround(around, random); q && fits(*q)) {
                return add(*q);
            }
        }
        active_[k] = active_.back();
        active_.pop_back();
    }
    return std::nullopt;
}

// Cells are visited in order and never again: a centre added later only takes room away.
std::optional<Point> PoissonDisc::sweep(RandomSource& random) {
    std::vector<Point> free;
    for (; sweepCell_ < grid_.size(); ++sweepCell_) {
        if (grid_[sweepCell_].x >= 0) {
            continue;
        }
        freePixelsOfCell(static_cast<int>(sweepCell_ % std::size_t(columns_)),
                         static_cast<int>(sweepCell_ / std::size_t(columns_)), free);
        if (!free.empty()) {
            return add(free[std::size_t(random.below(static_cast<int>(free.size())))]);
        }
    }
    return std::nullopt;
}

// Walks each row of the cell, jumping over the run of pixels a nearby centre keeps free of
// others, so a covered row costs a few tests instead of one per pixel.
void PoissonDisc::freePixelsOfCell(int cx, int cy, std::vector<Point>& free) const {
    std::vector<Point> nearby;
    const CellRange across = around(cx, reachX_, columns_);
    const CellRange down = around(cy, reachY_, rows_);
    for (int j = 0; j < down.count; ++j) {
        for (int i = 0; i < across.count; ++i) {
            const std::size_t cell = std::size_t((down.first + j) % rows_) * columns_ +
                                     std::size_t((across.first + i) % columns_);
            if (grid_[cell].x >= 0) {
                nearby.push_back(grid_[cell]);
            }
        }
    }
    free.clear();
    const int right = firstPixelOfCell(cx + 1, columns_, width_);
    for (int y = firstPixelOfCell(cy, rows_, height_); y < firstPixelOfCell(cy + 1, rows_, height_);
         ++y) {
        for (int x = firstPixelOfCell(cx, columns_, width_); x < right;) {
            const int past = pastCoveredRun({x, y}, nearby);
            if (past == x) {
                free.push_back({x, y});
                ++x;
            } else {
                x = past;
            }
        }
    }
}

// The first column after p's that one of the centres covers along with p, or p's own column
// when none covers p.
int PoissonDisc::pastCoveredRun(Point p, const std::vector<Point>& centres) const {
    for (const Point c : centres) {
        int dy = std::abs(p.y - c.y);
        int dx = p.x - c.x;
        if (wrap_) {
            dy = std::min(dy, height_ - dy);
            dx = floorMod(dx, width_);
            dx = dx > width_ / 2 ? dx - width_ : dx;
        }
        if (dy < distance_ && std::abs(dx) <= halfWidth_[std::size_t(dy)]) {
            return p.x + halfWidth_[std::size_t(dy)] - dx + 1;
        }
    }
    return p.x;
}

// A pixel in the ring from distance to twice the distance around p; none when it falls off a
// texture that does not wrap.
std::optional<Point> PoissonDisc::candidateAround(Point p, RandomSource& random) const {
    const int span = 4 * distance_ + 1;
    for (;;) {
        const int dx = random.below(span) - 2 * distance_;
        const int dy = random.below(span) - 2 * distance_;
        const std::int64_t d2 = std::int64_t{dx} * dx + std::int64_t{dy} * dy;
        if (d2 < distanceSquared_ || d2 > 4 * distanceSquared_) {
            continue;
        }
        const std::int64_t x = std::int64_t{p.x} + dx;
        const std::int64_t y = std::int64_t{p.y} + dy;
        if (wrap_) {
            return Point{floorMod(static_cast<int>(x % width_), width_),
                         floorMod(static_cast<int>(y % height_), height_)};
        }
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return std::nullopt;
        }
        return Point{static_cast<int>(x), static_cast<int>(y)};
    }
}

bool PoissonDisc::fits(Point q) const {
    const CellRange across = around(cellOfPixel(q.x, columns_, width_), reachX_, columns_);
    const CellRange down = around(cellOfPixel(q.y, rows_, height_), reachY_, rows_);
    for (int j = 0, cy = down.first; j < down.count; ++j, cy = cy + 1 < rows_ ? cy + 1 : 0) {
        const Point* row = grid_.data() + std::size_t(cy) * columns_;
        for (int i = 0, cx = across.first; i < across.count;
             ++i, cx = cx + 1 < columns_ ? cx + 1 : 0) {
            const Point c = row[cx];
            if (c.x >= 0 && tooClose(c, q)) {
                return false;
            }
        }
    }
    return true;
}

bool PoissonDisc::tooClose(Point a, Point b) const {
    std::int64_t dx = std::abs(a.x - b.x);
    std::int64_t dy = std::abs(a.y - b.y);
    if (wrap_) {
        dx = std::min<std::int64_t>(dx, width_ - dx);
        dy = std::min<std::int64_t>(dy, height_ - dy);
    }
    return dx * dx + dy * dy < distanceSquared_;
}

PoissonDisc::CellRange PoissonDisc::around(int cell, int reach, int total) const {
    if (wrap_) {
        if (2 * reach + 1 >= total) {
            return {0, total};
        }
        return {floorMod(cell - reach, total), 2 * reach + 1};
    }
    const int first = std::max(0, cell - reach);
    return {first, std::min(total - 1, cell + reach) - first + 1};
}

std::size_t PoissonDisc::cellIndex(Point p) const {
    return std::size_t(cellOfPixel(p.y, rows_, height_)) * columns_ +
           std::size_t(cellOfPixel(p.x, columns_, width_));
}

Point PoissonDisc::add(Point p) {
    grid_[cellIndex(p)] = p;
    active_.push_back(p);
    return p;
}

} // namespace editor
