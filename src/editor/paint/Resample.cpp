#include "Resample.h"

#include "ResampleSpans.h"
#include "ResampleWide.h"
#include "editor/raster/SizeLimit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace editor {

namespace {

using Pixel = Bitmap::Pixel;

// Source positions in pixels with 32 fractional bits: integer steps keep quarter turns exact and
// make the sampling the same on every compiler.
using Fixed = std::int64_t;
constexpr int kFractionBits = 32;
constexpr Fixed kOne = Fixed{1} << kFractionBits;
constexpr Fixed kHalf = kOne / 2;
// Scale products within this of a whole pixel count as whole, so 110 % of 10 pixels is 11.
constexpr Fixed kSizeSlack = Fixed{1} << 12;

Fixed toFixed(double value) {
    return static_cast<Fixed>(std::llround(std::ldexp(value, 32)));
}

// The result's pixel grid as seen from the source.
struct Frame {
    int width = 0;
    int height = 0;
    Fixed acrossX = 0; // source step per output column
    Fixed acrossY = 0;
    Fixed downX = 0; // source step per output row
    Fixed downY = 0;
    Fixed originX = 0; // source point under the centre of output pixel (0, 0)
    Fixed originY = 0;
    TapGrid grid; // more than one tap per axis when shrinking
    // Coverage: output pixels per source pixel (16 fractional bits), the source distance inside
    // an edge from which a pixel is wholly covered, and the part of a pixel (0..256) an edge
    // covers by the distance of the pixel's centre inside it, in 1/256 output pixels from -256.
    std::int64_t scale16 = 0;
    Fixed wholeInside = 0;
    std::array<std::uint16_t, 512> edgeCover{};
};

// The areas of a unit pixel on the inner side of a straight edge whose normal is (a, b),
// a >= b >= 0, with the pixel's centre at distance t <= 0 inside it and at -t. The two are
// mirror images and share one quotient.
struct Areas {
    double at;
    double mirrored;
};

Areas coveredAreas(double t, double a, double b) {
    const double corner = (a + b) / 2;
    const double flat = (a - b) / 2;
    if (t <= -corner) {
        return {0, 1};
    }
    if (t < -flat) {
        const double part = (t + corner) * (t + corner) / (2 * a * b);
        return {part, 1 - part};
    }
    const double part = t / a;
    return {0.5 + part, 0.5 - part};
}

int boxSide(int w, int h, Fixed cosScaled, Fixed sinScaled) {
    const Fixed side = w * cosScaled + h * sinScaled;
    return static_cast<int>((side + kOne - 1 - kSizeSlack) >> kFractionBits);
}

// taps × taps taps spread evenly over an output pixel's footprint.
TapGrid tapGrid(const Frame& f, int taps) {
    TapGrid g;
    g.taps = taps;
    g.tapAcrossX = f.acrossX / taps;
    g.tapAcrossY = f.acrossY / taps;
    g.tapDownX = f.downX / taps;
    g.tapDownY = f.downY / taps;
    const Fixed back = taps - 1;
    g.firstTapX = -((back * (g.tapAcrossX + g.tapDownX)) / 2);
    g.firstTapY = -((back * (g.tapAcrossY + g.tapDownY)) / 2);
    const std::uint32_t count = std::uint32_t(taps * taps);
    g.meanFactor = ((std::uint32_t{1} << 24) + count / 2) / count;
    return g;
}

Frame frameFor(const Bitmap& piece, Turn turn) {
    const double radians = std::remainder(turn.degrees, 360.0) * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const int w = piece.width();
    const int h = piece.height();
    const double boxW = turn.scale * (w * std::abs(c) + h * std::abs(s));
    const double boxH = turn.scale * (w * std::abs(s) + h * std::abs(c));
    if (boxW > double(kMaxSide) + 1 || boxH > double(kMaxSide) + 1) {
        throw ResultTooLarge();
    }
    Frame f;
    const Fixed cosScaled = toFixed(std::abs(c) * turn.scale);
    const Fixed sinScaled = toFixed(std::abs(s) * turn.scale);
    f.width = std::max(1, boxSide(w, h, cosScaled, sinScaled));
    f.height = std::max(1, boxSide(h, w, cosScaled, sinScaled));
    if (!sizeWithinLimit(f.width, f.height)) {
        throw ResultTooLarge();
    }
    // The inverse turn: output offsets (u, v) from the box centre come from source offsets
    // (u cos + v sin, -u sin + v cos) / scale.
    f.acrossX = toFixed(c / turn.scale);
    f.acrossY = toFixed(-s / turn.scale);
    f.downX = toFixed(s / turn.scale);
    f.downY = toFixed(c / turn.scale);
    f.originX = (w * kOne + (1 - f.width) * f.acrossX + (1 - f.height) * f.downX) >> 1;
    f.originY = (h * kOne + (1 - f.width) * f.acrossY + (1 - f.height) * f.downY) >> 1;
    f.grid = tapGrid(f, turn.scale < 1
                            ? std::min(kMaxTaps, static_cast<int>(std::ceil(1 / turn.scale - 1e-9)))
                            : 1);
    f.scale16 = std::max<std::int64_t>(1, std::llround(turn.scale * 65536));
    // Every edge of the turned picture meets the pixel grid at the same angle.
    const double a = std::max(std::abs(c), std::abs(s));
    const double b = std::min(std::abs(c), std::abs(s));
    f.wholeInside = toFixed((a + b) / 2 / turn.scale) + 1;
    // Only the distances within (a + b) / 2 of the edge cover part of a pixel.
    const int partial = static_cast<int>(std::ceil((a + b) * 128));
    std::fill(f.edgeCover.begin() + 256 + partial, f.edgeCover.end(), std::uint16_t{256});
    for (int k = 256 - partial; k <= 256; ++k) {
        const Areas part = coveredAreas((k - 256) / 256.0, a, b);
        f.edgeCover[std::size_t(k)] = static_cast<std::uint16_t>(part.at * 256 + 0.5);
        f.edgeCover[std::size_t(512 - k)] = static_cast<std::uint16_t>(part.mirrored * 256 + 0.5);
    }
    return f;
}

// How much of an output pixel lies inside one pair of opposite edges, 0..256, from the source
// position of its centre.
int cover(Fixed position, Fixed extent, const Frame& f) {
    const Fixed inside = std::min(position, extent - position);
    if (inside >= f.wholeInside) {
        return 256;
    }
    if (inside <= -f.wholeInside) {
        return 0;
    }
    const std::int64_t k = 256 + ((inside * f.scale16) >> (kFractionBits + 8));
    return f.edgeCover[std::size_t(std::clamp<std::int64_t>(k, 0, 511))];
}

// A pixel's channels in four 16-bit lanes, in the order of its bytes (B, G, R, A); the sums of
// many samples fit a lane.
Pixel gather(std::uint64_t lanes) {
    return static_cast<Pixel>((lanes & 0xFFu) | ((lanes >> 8) & 0xFF00u) |
                              ((lanes >> 16) & 0xFF0000u) | ((lanes >> 24) & 0xFF000000u));
}

#if defined(__SSE2__)

// The two pixels of a row side by side in 16-bit lanes.
__m128i pairLanes(Pixel left, Pixel right) {
    const __m128i pair = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(left)),
                                            _mm_cvtsi32_si128(static_cast<int>(right)));
    return _mm_unpacklo_epi8(pair, _mm_setzero_si128());
}

// Weights 256 - f for the low four lanes and f for the high four.
__m128i weights(std::uint32_t f) {
    return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - f)),
                              _mm_set1_epi16(static_cast<short>(f)));
}

// Each row's pair weighed across by fx, then the two rows down by fy, every step
// a + (b - a) * f / 256 per channel, rounded. No lane overflows: 255 * 256 + 128 < 65 536.
[[gnu::always_inline]] inline std::uint64_t bilinear(Pixel tl, Pixel tr, Pixel bl, Pixel br,
                                                     std::uint32_t fx, std::uint32_t fy) {
    const __m128i half = _mm_set1_epi16(128);
    const __m128i across = weights(fx);
    const __m128i top = _mm_mullo_epi16(pairLanes(tl, tr), across);
    const __m128i bottom = _mm_mullo_epi16(pairLanes(bl, br), across);
    const __m128i rows = _mm_srli_epi16(
        _mm_add_epi16(
            _mm_add_epi16(_mm_unpacklo_epi64(top, bottom), _mm_unpackhi_epi64(top, bottom)), half),
        8);
    const __m128i down = _mm_mullo_epi16(rows, weights(fy));
    const __m128i mixed =
        _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(down, _mm_unpackhi_epi64(down, down)), half), 8);
    return static_cast<std::uint64_t>(_mm_cvtsi128_si64(mixed));
}

#else

std::uint64_t spread(Pixel p) {
    return (p & 0xFFu) | (std::uint64_t(p & 0xFF00u) << 8) | (std::uint64_t(p & 0xFF0000u) << 16) |
           (std::uint64_t(p & 0xFF000000u) << 24);
}

constexpr std::uint64_t kLaneLow = 0x00FF00FF00FF00FFu;
constexpr std::uint64_t kLaneHalf = 0x0080008000800080u;

// a + (b - a) * f / 256 per lane, rounded; f in 0..256.
std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint64_t f) {
    return ((a * (256 - f) + b * f + kLaneHalf) >> 8) & kLaneLow;
}

[[gnu::always_inline]] inline std::uint64_t bilinear(Pixel tl, Pixel tr, Pixel bl, Pixel br,
                                                     std::uint32_t fx, std::uint32_t fy) {
    return mix(mix(spread(tl), spread(tr), fx), mix(spread(bl), spread(br), fx), fy);
}

#endif

// Bilinear sample at a source position. Positions past the outer pixel centres are taken at the
// edge (the caller's coverage shapes the edge); `inside` promises there are none.
template <bool inside = false>
[[gnu::always_inline]] inline std::uint64_t sample(const Pixel* src, int w, int h, Fixed x,
                                                   Fixed y) {
    const Fixed px = inside ? x - kHalf : std::clamp<Fixed>(x - kHalf, 0, (w - 1) * kOne);
    const Fixed py = inside ? y - kHalf : std::clamp<Fixed>(y - kHalf, 0, (h - 1) * kOne);
    const int x0 = static_cast<int>(px >> kFractionBits);
    const int y0 = static_cast<int>(py >> kFractionBits);
    const auto fx = static_cast<std::uint32_t>(px >> (kFractionBits - 8)) & 0xFF;
    const auto fy = static_cast<std::uint32_t>(py >> (kFractionBits - 8)) & 0xFF;
    const Pixel* top = src + std::size_t(y0) * w + x0;
    const Pixel* bottom = fy ? top + w : top;
    const int right = fx ? 1 : 0;
    return bilinear(top[0], top[right], bottom[0], bottom[right], fx, fy);
}

// The mean of taps × taps bilinear samples spread evenly over the output pixel's footprint.
// `inside` promises that none of them needs clamping.
template <bool inside = false>
std::uint64_t average(const Pixel* src, int w, int h, Fixed x, Fixed y, const Frame& f) {
    const TapGrid& g = f.grid;
    Fixed rowX = x + g.firstTapX;
    Fixed rowY = y + g.firstTapY;
    std::uint64_t sum = 0;
    for (int j = 0; j < g.taps; ++j, rowX += g.tapDownX, rowY += g.tapDownY) {
        Fixed tx = rowX;
        Fixed ty = rowY;
        for (int i = 0; i < g.taps; ++i, tx += g.tapAcrossX, ty += g.tapAcrossY) {
            sum += sample<inside>(src, w, h, tx, ty);
        }
    }
    const std::uint64_t factor = g.meanFactor;
    std::uint64_t mean = 0;
    for (int lane = 0; lane < 64; lane += 16) {
        const std::uint64_t total = (sum >> lane) & 0xFFFF;
        mean |= ((total * factor + (std::uint64_t{1} << 23)) >> 24) << lane;
    }
    return mean;
}

std::uint32_t premultiplied(std::uint32_t channel, std::uint32_t alpha) {
    const std::uint32_t x = channel * alpha + 128;
    return (x + (x >> 8)) >> 8; // channel * alpha / 255, rounded
}

Pixel premultiply(Pixel p) {
    const std::uint32_t a = p >> 24;
    return (a << 24) | (premultiplied((p >> 16) & 0xFF, a) << 16) |
           (premultiplied((p >> 8) & 0xFF, a) << 8) | premultiplied(p & 0xFF, a);
}

// 255 / alpha in 16 fractional bits, for turning premultiplied channels back.
constexpr std::array<std::uint32_t, 256> kUnpremultiply = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t a = 1; a < 256; ++a) {
        table[a] = (255u * 65536u + a / 2) / a;
    }
    return table;
}();

Pixel unpremultiply(Pixel p) {
    const std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) {
        return a ? p : 0;
    }
    const auto straight = [a](std::uint32_t c) {
        return std::min<std::uint32_t>(255, (c * kUnpremultiply[a] + 32768) >> 16);
    };
    return (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) |
           straight(p & 0xFF);
}

Pixel withCoverage(Pixel p, int coverage) {
    if (coverage == 256 * 256) {
        return p;
    }
    const std::uint32_t a = ((p >> 24) * std::uint32_t(coverage) + 32768) >> 16;
    return a ? (p & 0x00FFFFFFu) | (a << 24) : 0;
}

// How far inside the picture a wholly covered pixel's samples need no clamping: its centre, or
// with several taps the footprint they spread over (within wholeInside of the centre, and a few
// units of rounding), lies half a pixel inside.
Fixed unclampedMargin(const Frame& f) {
    constexpr Fixed kRounding = 4;
    return f.grid.taps == 1 ? std::max(f.wholeInside, kHalf) : f.wholeInside + kHalf + kRounding;
}

struct Source {
    const Pixel* pixels;
    int width;
    int height;
    bool opaque;
    PieceAlpha out;
};

// Edge coverage on a premultiplied pixel weighs every channel, so none exceeds the alpha.
Pixel withCoveragePremultiplied(Pixel p, int coverage) {
    if (coverage == 256 * 256) {
        return p;
    }
    Pixel covered = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        covered |= ((((p >> shift) & 0xFF) * std::uint32_t(coverage) + 32768) >> 16) << shift;
    }
    return covered;
}

// A sample as the piece keeps it, with the part of its alpha the picture covers.
Pixel finished(const Source& src, Pixel p, int coverage) {
    if (src.out == PieceAlpha::Premultiplied) {
        return withCoveragePremultiplied(p, coverage);
    }
    return withCoverage(src.opaque ? p : unpremultiply(p), coverage);
}

// Whether wholly covered samples are kept as the sampling gives them.
bool keptAsSampled(const Source& src) {
    return src.opaque || src.out == PieceAlpha::Premultiplied;
}

Pixel resampleAt(const Source& src, const Frame& f, Fixed x, Fixed y) {
    const int coverage = cover(x, src.width * kOne, f) * cover(y, src.height * kOne, f);
    if (coverage == 0) {
        return 0;
    }
    const std::uint64_t lanes = f.grid.taps == 1
                                    ? sample(src.pixels, src.width, src.height, x, y)
                                    : average(src.pixels, src.width, src.height, x, y, f);
    return finished(src, gather(lanes), coverage);
}

// Wholly covered pixels need no coverage, no clamping and, from an opaque piece or for a
// premultiplied one, no unpremultiplying: they get a loop of their own for each kind.
template <bool asSampled, bool single>
void resampleInside(Pixel* out, const Source& src, const Frame& f, Fixed x, Fixed y, int n) {
    for (int i = 0; i < n; ++i, x += f.acrossX, y += f.acrossY) {
        const Pixel p = gather(single ? sample<true>(src.pixels, src.width, src.height, x, y)
                                      : average<true>(src.pixels, src.width, src.height, x, y, f));
        out[i] = asSampled ? p : unpremultiply(p);
    }
}

void resampleInside(Pixel* out, const Source& src, const Frame& f, Fixed x, Fixed y, int n) {
    if (keptAsSampled(src)) {
        (f.grid.taps == 1 ? resampleInside<true, true> : resampleInside<true, false>)(out, src, f,
                                                                                      x, y, n);
    } else {
        (f.grid.taps == 1 ? resampleInside<false, true> : resampleInside<false, false>)(out, src, f,
                                                                                        x, y, n);
    }
}

// The columns that may show anything, and within them those to take without coverage and
// those to sample without clamping, row by row.
class RowSpans {
public:
    RowSpans(const Source& src, const Frame& f)
        : outer_(spans(src, f, -f.wholeInside)), covered_(spans(src, f, f.wholeInside)),
          unclamped_(spans(src, f, unclampedMargin(f))),
          sameMargins_(unclampedMargin(f) == f.wholeInside) {}

    ColumnRange outer() const { return outer_.span(); }
    ColumnRange covered(ColumnRange outer) const { return within(covered_.span(), outer); }
    ColumnRange unclamped(ColumnRange outer) const {
        return sameMargins_ ? covered(outer) : within(unclamped_.span(), outer);
    }

    void next() {
        outer_.next();
        covered_.next();
        if (!sameMargins_) {
            unclamped_.next();
        }
    }

private:
    static ColumnSpans spans(const Source& src, const Frame& f, Fixed margin) {
        return ColumnSpans(f.width,
                           {f.originX, f.acrossX, f.downX, margin, src.width * kOne - margin},
                           {f.originY, f.acrossY, f.downY, margin, src.height * kOne - margin});
    }

    // Empty, at the outer span's end, where no column is.
    static ColumnRange within(ColumnRange inner, ColumnRange outer) {
        inner.first = std::max(inner.first, outer.first);
        inner.last = std::min(inner.last, outer.last);
        return inner.first < inner.last ? inner : ColumnRange{outer.last, outer.last};
    }

    ColumnSpans outer_;
    ColumnSpans covered_;
    ColumnSpans unclamped_;
    bool sameMargins_; // a single tap needing no more margin than coverage: one span for both
};

void resampleRow(Pixel* out, const Source& src, const Frame& f, Fixed x, Fixed y, ColumnRange outer,
                 ColumnRange inner) {
    std::fill(out, out + outer.first, 0u);
    std::fill(out + outer.last, out + f.width, 0u);
    for (int i = outer.first; i < inner.first; ++i) {
        out[i] = resampleAt(src, f, x + i * f.acrossX, y + i * f.acrossY);
    }
    resampleInside(out + inner.first, src, f, x + inner.first * f.acrossX,
                   y + inner.first * f.acrossY, inner.last - inner.first);
    for (int i = inner.last; i < outer.last; ++i) {
        out[i] = resampleAt(src, f, x + i * f.acrossX, y + i * f.acrossY);
    }
}

// The row's samples from the vector loop, then coverage where the picture's edge crosses.
void resampleRowWide(Pixel* out, const Source& src, const Frame& f, const WideSampling& wide,
                     Fixed x, Fixed y, const RowSpans& spans) {
    const ColumnRange outer = spans.outer();
    const ColumnRange inner = spans.covered(outer);
    sampleRowWide(out, wide, x, y, outer, spans.unclamped(outer));
    std::fill(out, out + outer.first, 0u);
    std::fill(out + outer.last, out + f.width, 0u);
    const auto edge = [&](int i) {
        const int coverage = cover(x + i * f.acrossX, src.width * kOne, f) *
                             cover(y + i * f.acrossY, src.height * kOne, f);
        out[i] = coverage ? finished(src, out[i], coverage) : 0;
    };
    for (int i = outer.first; i < inner.first; ++i) {
        edge(i);
    }
    for (int i = inner.last; i < outer.last; ++i) {
        edge(i);
    }
    if (!keptAsSampled(src)) {
        std::transform(out + inner.first, out + inner.last, out + inner.first, unpremultiply);
    }
}

// Whether every source position the box reaches, taps and a vector's overrun included, lies
// within the vector loop's reach.
bool withinReach(const Frame& f, const WideSampling& wide) {
    const auto reach = [&f, &wide](Fixed origin, Fixed across, Fixed down, Fixed tapAcross,
                                   Fixed tapDown, Fixed firstTap) {
        return std::abs(double(origin)) + (f.width + 8.0) * std::abs(double(across)) +
               f.height * std::abs(double(down)) + std::abs(double(firstTap)) +
               wide.taps * (std::abs(double(tapAcross)) + std::abs(double(tapDown)));
    };
    return reach(f.originX, f.acrossX, f.downX, wide.tapAcrossX, wide.tapDownX, wide.firstTapX) <
               kWideReach &&
           reach(f.originY, f.acrossY, f.downY, wide.tapAcrossY, wide.tapDownY, wide.firstTapY) <
               kWideReach;
}

// The vector loop's view of the frame, where that loop is at hand and fits: its loads need a
// pixel pair across and down.
std::optional<WideSampling> wideSampling(const Source& src, const Frame& f) {
    if (!wideSamplingAvailable() || src.width < 2 || src.height < 2) {
        return std::nullopt;
    }
    WideSampling wide;
    wide.pixels = src.pixels;
    wide.width = src.width;
    wide.height = src.height;
    wide.stepX = f.acrossX;
    wide.stepY = f.acrossY;
    static_cast<TapGrid&>(wide) = f.grid;
    return withinReach(f, wide) ? std::optional(wide) : std::nullopt;
}

// In blocks of eight pixels, which the compiler turns into vector ands; the first block with a
// pixel short of opaque ends the scan.
bool opaque(const Bitmap& piece) {
    constexpr std::size_t kBlock = 8;
    const Pixel* p = piece.data();
    const std::size_t n = std::size_t(piece.width()) * piece.height();
    std::size_t k = 0;
    for (; k + kBlock <= n; k += kBlock) {
        Pixel block = 0xFFFFFFFFu;
        for (std::size_t l = 0; l < kBlock; ++l) {
            block &= p[k + l];
        }
        if ((block >> 24) != 0xFF) {
            return false;
        }
    }
    Pixel rest = 0xFFFFFFFFu;
    for (; k < n; ++k) {
        rest &= p[k];
    }
    return (rest >> 24) == 0xFF;
}

} // namespace

void resamplePiece(Bitmap& out, const Bitmap& piece, Turn turn, PieceAlpha alpha) {
    if (!(turn.scale > 0) || !std::isfinite(turn.scale) || !std::isfinite(turn.degrees)) {
        throw std::invalid_argument("resamplePiece: scale or angle out of range");
    }
    if (&out == &piece) {
        const Bitmap original = piece;
        resamplePiece(out, original, turn, alpha);
        return;
    }
    if (piece.empty()) {
        out.setSize(0, 0);
        return;
    }
    const Frame f = frameFor(piece, turn);
    // An opaque piece is its own premultiplied form.
    std::vector<Pixel> premultipliedCopy;
    Source src{piece.data(), piece.width(), piece.height(), opaque(piece), alpha};
    if (!src.opaque) {
        premultipliedCopy.assign(piece.data(),
                                 piece.data() + std::size_t(piece.width()) * piece.height());
        std::transform(premultipliedCopy.begin(), premultipliedCopy.end(),
                       premultipliedCopy.begin(), premultiply);
        src.pixels = premultipliedCopy.data();
    }
    out.setSize(f.width, f.height);
    const std::optional<WideSampling> wide = wideSampling(src, f);
    RowSpans spans(src, f);
    Pixel* const pixels = out.data(); // every row is written whole
    for (int j = 0; j < f.height; ++j, spans.next()) {
        Pixel* const row = pixels + std::size_t(j) * f.width;
        const Fixed x = f.originX + j * f.downX;
        const Fixed y = f.originY + j * f.downY;
        if (wide) {
            resampleRowWide(row, src, f, *wide, x, y, spans);
        } else {
            const ColumnRange outer = spans.outer();
            resampleRow(row, src, f, x, y, outer, spans.unclamped(outer));
        }
    }
}

} // namespace editor
