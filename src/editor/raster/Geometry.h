#pragma once

namespace editor {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// a mod b in 0 .. b-1 for any sign of a, as positions on a wrapped texture need; b > 0.
inline int floorMod(int a, int b) {
    const int m = a % b;
    return m < 0 ? m + b : m;
}

} // namespace editor
