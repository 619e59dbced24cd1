#include "NormalTurn.h"

#include "OrientationTurn.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace editor {

namespace {

int component(Bitmap::Pixel p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF) - 128;
}

// -128 has no positive twin in a byte; a turned or mirrored vector keeps to 127.
Bitmap::Pixel encoded(int v, int shift) {
    return static_cast<Bitmap::Pixel>(std::clamp(v, -128, 127) + 128) << shift;
}

} // namespace

NormalTurn::NormalTurn(int orientation, double angleDegrees) {
    const OrientationTurn turn = orientationTurn(orientation);
    mirror_ = turn.mirror;
    quarterTurns_ = turn.quarterTurns;
    byAngle_ = angleDegrees != 0;
    const double radians = angleDegrees * std::numbers::pi / 180;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
}

Bitmap::Pixel NormalTurn::operator()(Bitmap::Pixel p) const {
    int x = component(p, 16);
    int y = component(p, 8);
    if (mirror_) {
        x = -x;
    }
    // Clockwise on screen with Y pointing up: (x, y) becomes (y, -x). Whole quarter turns stay
    // exact; only a free angle rounds.
    for (int k = 0; k < quarterTurns_; ++k) {
        x = std::exchange(y, -x);
    }
    if (byAngle_) {
        const double tx = x * cos_ + y * sin_;
        const double ty = y * cos_ - x * sin_;
        x = static_cast<int>(std::lround(tx));
        y = static_cast<int>(std::lround(ty));
    }
    return (p & 0xFF0000FFu) | encoded(x, 16) | encoded(y, 8);
}

void turnNormals(Bitmap& piece, const NormalTurn& turn) {
    Bitmap::Pixel* pixels = piece.data();
    const std::size_t count = static_cast<std::size_t>(piece.width()) * piece.height();
    std::transform(pixels, pixels + count, pixels, turn);
}

} // namespace editor
