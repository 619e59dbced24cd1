#include "CutOut.h"

#include "CutOutWide.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

// The row loops below are plain loops written for the compiler's vectoriser. Up to the byte
// edge the vector unit's steps (CutOutWide) take most of a row and these finish its rest; a
// wider soft edge is rare, and its rows go through them whole.

namespace editor {

namespace {

using Pixel = Bitmap::Pixel;

// Returns whether the row holds any key pixel.
bool markKey(const Pixel* in, std::uint8_t* keyed, int n, Pixel key, int tolerance) {
    const int kr = static_cast<int>((key >> 16) & 0xFF);
    const int kg = static_cast<int>((key >> 8) & 0xFF);
    const int kb = static_cast<int>(key & 0xFF);
    for (int x = markKeyWide(in, keyed, n, key, tolerance); x < n; ++x) {
        const int dr = std::abs(static_cast<int>((in[x] >> 16) & 0xFF) - kr);
        const int dg = std::abs(static_cast<int>((in[x] >> 8) & 0xFF) - kg);
        const int db = std::abs(static_cast<int>(in[x] & 0xFF) - kb);
        keyed[x] = std::max(dr, std::max(dg, db)) <= tolerance ? 1 : 0;
    }
    return std::find(keyed, keyed + n, std::uint8_t{1}) != keyed + n;
}

// Squared distance along the row to the nearest key pixel, (edge + 1)² where none lies within
// `edge`. `keyed` has `edge` non-key bytes before and after the row. Nearer offsets come last,
// so they win. A Square holds (edge + 1)².
template <typename Square>
void rowDistancesFrom(const std::uint8_t* keyed, std::uint8_t* distance, Square* squares, int n,
                      int edge) {
    std::fill_n(distance, n, static_cast<std::uint8_t>(edge + 1));
    for (int dx = edge; dx >= 0; --dx) {
        const auto offset = static_cast<std::uint8_t>(dx);
        for (int x = 0; x < n; ++x) {
            distance[x] = (keyed[x - dx] | keyed[x + dx]) != 0 ? offset : distance[x];
        }
    }
    for (int x = 0; x < n; ++x) {
        squares[x] = static_cast<Square>(distance[x] * distance[x]);
    }
}

template <typename Square>
void rowDistances(const std::uint8_t* keyed, std::uint8_t* distance, Square* squares, int n,
                  int edge) {
    int x = 0;
    if constexpr (sizeof(Square) == 1) {
        x = rowSquaresWide(keyed, squares, n, edge);
    }
    rowDistancesFrom(keyed + x, distance, squares + x, n - x, edge);
}

// nearest = min(nearest, dy² + squares); nearest starts at (edge + 1)², so it stays a Square.
template <typename Square> void nearerOf(Square* nearest, const Square* squares, int n, int dy) {
    const int dy2 = dy * dy;
    for (int x = 0; x < n; ++x) {
        nearest[x] = static_cast<Square>(std::min<int>(nearest[x], dy2 + squares[x]));
    }
}

// Alpha 255 * d / (edge + 1), rounded and at most 255, for each squared distance d² up to
// (edge + 1)². The square root of a whole number is exact to the float's last bit on every
// processor, and the product and sum are rounded one by one, so every build gives the same alpha.
std::vector<std::uint8_t> rampTable(int edge) {
    const float scale = 255.0f / static_cast<float>(edge + 1);
    std::vector<std::uint8_t> table(static_cast<std::size_t>((edge + 1) * (edge + 1) + 1));
    for (std::size_t d2 = 0; d2 < table.size(); ++d2) {
        const float ramp = std::sqrt(static_cast<float>(d2)) * scale;
        table[d2] = static_cast<std::uint8_t>(std::min(static_cast<int>(ramp + 0.5f), 255));
    }
    return table;
}

template <typename Square>
void applyRamp(Pixel* out, const Square* nearest, int n, const std::uint8_t* ramp) {
    for (int x = 0; x < n; ++x) {
        lowerAlpha(out[x], ramp[nearest[x]]);
    }
}

// Rows go through in order; the row distances of the 2 * edge + 1 rows around the current one
// wait in a ring. A row with no key pixel within the edge keeps its alpha untouched. Up to the
// vector unit's edge the squared distances fit a byte, and a vector step takes twice the pixels.
template <typename Square> class SoftCut {
public:
    SoftCut(Bitmap& picture, const CutOut& settings)
        : picture_(picture), settings_(settings), edge_(settings.softEdge), width_(picture.width()),
          far_(static_cast<Square>((edge_ + 1) * (edge_ + 1))), key_(Bitmap::toPixel(settings.key)),
          ramp_(rampTable(edge_)), keyed_(static_cast<std::size_t>(width_ + 2 * edge_), 0),
          distance_(static_cast<std::size_t>(width_)),
          ring_(static_cast<std::size_t>(width_) * (2 * edge_ + 1)),
          ringKeyed_(static_cast<std::size_t>(2 * edge_ + 1)),
          rows_(static_cast<std::size_t>(2 * edge_ + 1)),
          offsets_(static_cast<std::size_t>(2 * edge_ + 1)),
          nearest_(static_cast<std::size_t>(width_)) {}

    void run() {
        const int h = picture_.height();
        for (int y = 0; y < std::min(edge_, h); ++y) {
            measureRow(y);
        }
        for (int y = 0; y < h; ++y) {
            if (y + edge_ < h) {
                measureRow(y + edge_);
            }
            const int first = std::max(0, y - edge_);
            const int last = std::min(h - 1, y + edge_);
            bool near = false;
            for (int yy = first; yy <= last; ++yy) {
                near = near || ringKeyed_[ringSlot(yy)];
            }
            if (!near) {
                continue;
            }
            rampRow(y, first, last);
        }
    }

private:
    // The vector unit takes what it can of the row in one pass over the rows around it; the
    // rest goes row by row.
    void rampRow(int y, int first, int last) {
        const int count = last - first + 1;
        for (int k = 0; k < count; ++k) {
            rows_[std::size_t(k)] = ringRow(first + k);
            offsets_[std::size_t(k)] = static_cast<Square>((first + k - y) * (first + k - y));
        }
        Pixel* out = picture_.row(y);
        const int x =
            nearestRampWide(out, rows_.data(), offsets_.data(), count, width_, far_, ramp_.data());
        if (x == width_) {
            return;
        }
        std::fill(nearest_.begin() + x, nearest_.end(), far_);
        for (int k = 0; k < count; ++k) {
            nearerOf(nearest_.data() + x, rows_[std::size_t(k)] + x, width_ - x, first + k - y);
        }
        applyRamp(out + x, nearest_.data() + x, width_ - x, ramp_.data());
    }

    std::size_t ringSlot(int y) const { return static_cast<std::size_t>(y % (2 * edge_ + 1)); }

    Square* ringRow(int y) { return ring_.data() + ringSlot(y) * width_; }

    void measureRow(int y) {
        std::uint8_t* keyed = keyed_.data() + edge_;
        const bool any =
            markKey(std::as_const(picture_).row(y), keyed, width_, key_, settings_.tolerance);
        ringKeyed_[ringSlot(y)] = any;
        if (any) {
            rowDistances(keyed, distance_.data(), ringRow(y), width_, edge_);
        } else {
            std::fill_n(ringRow(y), width_, far_);
        }
    }

    Bitmap& picture_;
    const CutOut& settings_;
    const int edge_;
    const int width_;
    const Square far_;
    const Pixel key_;
    const std::vector<std::uint8_t> ramp_;
    std::vector<std::uint8_t> keyed_;
    std::vector<std::uint8_t> distance_;
    std::vector<Square> ring_;
    std::vector<bool> ringKeyed_;
    std::vector<const Square*> rows_; // the ring's rows around the current one
    std::vector<Square> offsets_;     // their squared distances from it
    std::vector<Square> nearest_;
};

} // namespace

void cutOut(Bitmap& picture, const CutOut& settings) {
    if (!settings.on) {
        return;
    }
    if (settings.tolerance < 0 || settings.tolerance > kMaxKeyTolerance) {
        throw std::invalid_argument("cutOut: tolerance out of range");
    }
    if (settings.softEdge < 0 || settings.softEdge > kMaxSoftEdge) {
        throw std::invalid_argument("cutOut: soft edge out of range");
    }
    if (picture.empty()) {
        return;
    }
    if (settings.softEdge <= kMaxByteEdge) {
        SoftCut<std::uint8_t>(picture, settings).run();
    } else {
        SoftCut<std::uint16_t>(picture, settings).run();
    }
}

} // namespace editor
