#include "CutOut.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

// The row loops below are plain loops written for the compiler's vectoriser; on x86-64 each is
// built twice, for processors with AVX2 and for the rest, and picked at load time.
#if defined(__x86_64__) && defined(__GNUC__)
#define TESSARIUM_ROW_LOOP [[gnu::target_clones("avx2", "default")]]
#else
#define TESSARIUM_ROW_LOOP
#endif

namespace editor {

namespace {

using Pixel = Bitmap::Pixel;

TESSARIUM_ROW_LOOP
void markKey(const Pixel* in, std::uint8_t* keyed, int n, Pixel key, int tolerance) {
    const int kr = static_cast<int>((key >> 16) & 0xFF);
    const int kg = static_cast<int>((key >> 8) & 0xFF);
    const int kb = static_cast<int>(key & 0xFF);
    for (int x = 0; x < n; ++x) {
        const int dr = std::abs(static_cast<int>((in[x] >> 16) & 0xFF) - kr);
        const int dg = std::abs(static_cast<int>((in[x] >> 8) & 0xFF) - kg);
        const int db = std::abs(static_cast<int>(in[x] & 0xFF) - kb);
        keyed[x] = std::max(dr, std::max(dg, db)) <= tolerance ? 1 : 0;
    }
}

// Squared distance along the row to the nearest key pixel, (edge + 1)² where none lies within
// `edge`. `keyed` has `edge` non-key bytes before and after the row. Nearer offsets come last,
// so they win.
TESSARIUM_ROW_LOOP
void rowDistances(const std::uint8_t* keyed, std::uint8_t* distance, std::uint16_t* squares, int n,
                  int edge) {
    std::fill_n(distance, n, static_cast<std::uint8_t>(edge + 1));
    for (int dx = edge; dx >= 0; --dx) {
        const auto offset = static_cast<std::uint8_t>(dx);
        for (int x = 0; x < n; ++x) {
            distance[x] = (keyed[x - dx] | keyed[x + dx]) != 0 ? offset : distance[x];
        }
    }
    for (int x = 0; x < n; ++x) {
        squares[x] = static_cast<std::uint16_t>(distance[x] * distance[x]);
    }
}

TESSARIUM_ROW_LOOP
void nearerOf(std::uint16_t* nearest, const std::uint16_t* squares, int n, int dy) {
    const auto dy2 = static_cast<std::uint16_t>(dy * dy);
    for (int x = 0; x < n; ++x) {
        nearest[x] = std::min(nearest[x], static_cast<std::uint16_t>(dy2 + squares[x]));
    }
}

// Alpha 255 * d / (edge + 1), rounded and at most 255, for the distance d = sqrt(nearest). The
// square root of a whole number is exact to the float's last bit on every processor, and the
// product and sum are rounded one by one, so every build gives the same alpha.
TESSARIUM_ROW_LOOP
void applyRamp(Pixel* out, const std::uint16_t* nearest, int n, float scale) {
    for (int x = 0; x < n; ++x) {
        const float ramp = std::sqrt(static_cast<float>(nearest[x])) * scale;
        const auto alpha = static_cast<Pixel>(std::min(static_cast<int>(ramp + 0.5f), 255));
        out[x] = (out[x] & 0xFFFFFF) | std::min(out[x] >> 24, alpha) << 24;
    }
}

// Rows go through in order; the row distances of the 2 * edge + 1 rows around the current one
// wait in a ring.
class SoftCut {
public:
    SoftCut(Bitmap& picture, const CutOut& settings)
        : picture_(picture), settings_(settings), edge_(settings.softEdge), width_(picture.width()),
          key_(Bitmap::toPixel(settings.key)),
          keyed_(static_cast<std::size_t>(width_ + 2 * edge_), 0),
          distance_(static_cast<std::size_t>(width_)),
          ring_(static_cast<std::size_t>(width_) * (2 * edge_ + 1)),
          nearest_(static_cast<std::size_t>(width_)) {}

    void run() {
        const int h = picture_.height();
        for (int y = 0; y < std::min(edge_, h); ++y) {
            measureRow(y);
        }
        const auto far = static_cast<std::uint16_t>((edge_ + 1) * (edge_ + 1));
        const float scale = 255.0f / static_cast<float>(edge_ + 1);
        for (int y = 0; y < h; ++y) {
            if (y + edge_ < h) {
                measureRow(y + edge_);
            }
            std::fill(nearest_.begin(), nearest_.end(), far);
            for (int yy = std::max(0, y - edge_); yy <= std::min(h - 1, y + edge_); ++yy) {
                nearerOf(nearest_.data(), ringRow(yy), width_, yy - y);
            }
            applyRamp(picture_.row(y), nearest_.data(), width_, scale);
        }
    }

private:
    std::uint16_t* ringRow(int y) {
        return ring_.data() + static_cast<std::size_t>(y % (2 * edge_ + 1)) * width_;
    }

    void measureRow(int y) {
        std::uint8_t* keyed = keyed_.data() + edge_;
        markKey(picture_.row(y), keyed, width_, key_, settings_.tolerance);
        rowDistances(keyed, distance_.data(), ringRow(y), width_, edge_);
    }

    Bitmap& picture_;
    const CutOut& settings_;
    const int edge_;
    const int width_;
    const Pixel key_;
    std::vector<std::uint8_t> keyed_;
    std::vector<std::uint8_t> distance_;
    std::vector<std::uint16_t> ring_;
    std::vector<std::uint16_t> nearest_;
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
    if (!picture.empty()) {
        SoftCut(picture, settings).run();
    }
}

} // namespace editor
