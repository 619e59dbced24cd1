/*
 * Shifts hue and scales saturation and value of every pixel in a bitmap, in place. shiftColors
 * turns the degree and percent settings into Factors once, then maps each pixel through shifted,
 * which splits it into a hue in sextants, the chroma and the largest channel, then rebuilds red,
 * green and blue from three levels placed by kRoles. The alpha byte passes through unchanged.
 */
#include "ColorShift.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace editor {

namespace {

using Pixel = Bitmap::Pixel;

struct Factors {
    double hueSextants; // hue shift in sixths of a turn, within 0..6
    double saturation;
    double value;
};

// Which level (0 the value, 1 the middle, 2 the lowest) red, green and blue take in each sextant.
constexpr int kRoles[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};

// Rounds half up; c always lies between 0 and 255 here, since every level lies between low and
// value.
std::uint32_t channel(double c) {
    return static_cast<std::uint32_t>(c + 0.5);
}

// The hue within a sextant of the colour wheel: red 0, yellow 1, green 2 ... magenta 5.
double hueOf(int r, int g, int b, int max, int chroma) {
    if (max == r) {
        const double h = double(g - b) / chroma;
        return h < 0 ? h + 6 : h;
    }
    if (max == g) {
        return double(b - r) / chroma + 2;
    }
    return double(r - g) / chroma + 4;
}

Pixel shifted(Pixel p, const Factors& k) {
    const int r = int((p >> 16) & 0xFF);
    const int g = int((p >> 8) & 0xFF);
    const int b = int(p & 0xFF);
    const int max = std::max({r, g, b});
    const int chroma = max - std::min({r, g, b});
    const double value = std::min(255.0, max * k.value);
    const Pixel alpha = p & 0xFF000000u;
    if (chroma == 0) {
        const std::uint32_t v = channel(value);
        return alpha | v << 16 | v << 8 | v;
    }
    double hue = hueOf(r, g, b, max, chroma) + k.hueSextants;
    hue = hue >= 6 ? hue - 6 : hue;
    // Capping the ratio at 1 keeps c at most value, so low never drops below 0. For example,
    // chroma 100, max 200 and factor 3 give min(1, 1.5) = 1.
    const double c = value * std::min(1.0, double(chroma) / max * k.saturation);
    const double low = value - c;
    // For example, hue 1.5 gives fmod 1.5 and mid = low + c * 0.5.
    const double mid = low + c * (1 - std::abs(std::fmod(hue, 2.0) - 1));
    const double levels[3] = {value, mid, low};
    // The cap keeps the index within the six sextants.
    const int* role = kRoles[std::min(5, static_cast<int>(hue))];
    return alpha | channel(levels[role[0]]) << 16 | channel(levels[role[1]]) << 8 |
           channel(levels[role[2]]);
}

} // namespace

void shiftColors(Bitmap& piece, const ColorShift& shift) {
    if (shift.hue == 0 && shift.saturation == 0 && shift.value == 0) {
        return;
    }
    // fmod keeps the sign, so -90 degrees gives -1.5 sextants, which becomes 4.5 below.
    double sextants = std::fmod(shift.hue / 60, 6.0);
    const Factors k{sextants < 0 ? sextants + 6 : sextants,
                    std::max(0.0, 1 + shift.saturation / 100),
                    std::max(0.0, 1 + shift.value / 100)};
    Pixel* p = piece.data();
    std::transform(p, p + std::size_t(piece.width()) * piece.height(), p,
                   [&k](Pixel q) { return shifted(q, k); });
}

} // namespace editor
