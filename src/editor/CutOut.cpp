#include "CutOut.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace editor {

namespace {

using Pixel = Bitmap::Pixel;

int channelDistance(Pixel a, Pixel b, int shift) {
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

bool isKey(Pixel p, Pixel key, int tolerance) {
    return std::max({channelDistance(p, key, 0), channelDistance(p, key, 8),
                     channelDistance(p, key, 16)}) <= tolerance;
}

// The key pixels, one byte each, every row padded by `pad` non-key bytes on both sides so the
// row pass reads its neighbours without bounds checks.
struct KeyMask {
    int width;
    int pad;
    std::vector<std::uint8_t> bytes;

    const std::uint8_t* row(int y) const {
        return bytes.data() + static_cast<std::size_t>(y) * (width + 2 * pad) + pad;
    }
};

KeyMask findKey(const Bitmap& picture, const CutOut& settings) {
    KeyMask mask{picture.width(), settings.softEdge, {}};
    const int stride = picture.width() + 2 * mask.pad;
    mask.bytes.assign(static_cast<std::size_t>(stride) * picture.height(), 0);
    const Pixel key = Bitmap::toPixel(settings.key);
    for (int y = 0; y < picture.height(); ++y) {
        const Pixel* in = picture.row(y);
        std::uint8_t* out = mask.bytes.data() + static_cast<std::size_t>(y) * stride + mask.pad;
        for (int x = 0; x < picture.width(); ++x) {
            out[x] = isKey(in[x], key, settings.tolerance) ? 1 : 0;
        }
    }
    return mask;
}

// Squared distance along each row to the nearest key pixel, (edge + 1)² where none lies within
// `edge`. Nearer offsets are tried last, so they win.
std::vector<std::uint16_t> rowDistances(const KeyMask& mask, int height, int edge) {
    const int w = mask.width;
    std::vector<std::uint16_t> squares(static_cast<std::size_t>(w) * height);
    std::vector<std::uint8_t> distance(static_cast<std::size_t>(w));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* keyed = mask.row(y);
        std::fill(distance.begin(), distance.end(), static_cast<std::uint8_t>(edge + 1));
        for (int dx = edge; dx >= 0; --dx) {
            for (int x = 0; x < w; ++x) {
                distance[x] =
                    (keyed[x - dx] | keyed[x + dx]) ? static_cast<std::uint8_t>(dx) : distance[x];
            }
        }
        std::uint16_t* out = squares.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            out[x] = static_cast<std::uint16_t>(distance[x] * distance[x]);
        }
    }
    return squares;
}

// Alpha for each squared distance up to (edge + 1)², from which on the picture is opaque.
std::vector<std::uint8_t> rampTable(int edge) {
    const int far = edge + 1;
    std::vector<std::uint8_t> table(static_cast<std::size_t>(far * far) + 1, 255);
    for (int q = 0; q < far * far; ++q) {
        table[q] = static_cast<std::uint8_t>(std::lround(255.0 * std::sqrt(double(q)) / far));
    }
    return table;
}

void applyAlpha(Pixel& p, std::uint32_t alpha) {
    p = (p & 0xFFFFFF) | std::min(p >> 24, alpha) << 24;
}

void cutHard(Bitmap& picture, const KeyMask& mask) {
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* keyed = mask.row(y);
        Pixel* out = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            applyAlpha(out[x], keyed[x] ? 0 : 255);
        }
    }
}

// The nearest key pixel of each pixel lies within `edge` rows when it is nearer than edge + 1:
// the smallest dy² + (row distance)² over those rows is the squared distance to it.
void cutSoft(Bitmap& picture, const KeyMask& mask, int edge) {
    const int w = picture.width();
    const int h = picture.height();
    const std::vector<std::uint16_t> across = rowDistances(mask, h, edge);
    const std::vector<std::uint8_t> ramp = rampTable(edge);
    const auto far = static_cast<std::uint16_t>((edge + 1) * (edge + 1));
    std::vector<std::uint16_t> nearest(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
        std::fill(nearest.begin(), nearest.end(), far);
        for (int yy = std::max(0, y - edge); yy <= std::min(h - 1, y + edge); ++yy) {
            const auto dy2 = static_cast<std::uint16_t>((yy - y) * (yy - y));
            const std::uint16_t* row = across.data() + static_cast<std::size_t>(yy) * w;
            for (int x = 0; x < w; ++x) {
                nearest[x] = std::min(nearest[x], static_cast<std::uint16_t>(dy2 + row[x]));
            }
        }
        Pixel* out = picture.row(y);
        for (int x = 0; x < w; ++x) {
            applyAlpha(out[x], ramp[nearest[x]]);
        }
    }
}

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
    const KeyMask mask = findKey(picture, settings);
    if (settings.softEdge == 0) {
        cutHard(picture, mask);
    } else {
        cutSoft(picture, mask, settings.softEdge);
    }
}

} // namespace editor
