#pragma once

namespace editor {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// A rectangle as the raster operations take it: Left > Right (or Top > Bottom) mirrors a copy.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// a mod b in 0 .. b-1 for any sign of a, as positions on a wrapped texture need; b > 0.
inline int floorMod(int a, int b) {
    const int m = a % b;
    return m < 0 ? m + b : m;
}

} // namespace editor
