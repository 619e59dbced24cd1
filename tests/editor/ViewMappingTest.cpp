#include "frontend/ViewMapping.h"

#include <gtest/gtest.h>

#include <ostream>

using editor::Point;
using editor::View;

namespace {

// A 100 x 60 texture seen through the view.
struct Case {
    View view;
    Point cursor;
    Point expected;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << "zoom " << c.view.zoom << " pan " << c.view.panX << "," << c.view.panY
               << (c.view.wrap ? " wrapped" : "") << " cursor " << c.cursor.x << "," << c.cursor.y;
}

TEST(ViewMapping, TheTexturePointUnderTheCursor) {
    const Case cases[] = {
        {{}, {10, 20}, {10, 20}},
        {{}, {-1, 60}, {-1, 60}}, // off the texture: no wrap, no clamp
        {{0, 30, 5, false}, {10, 20}, {40, 25}},
        {{2, 0, 0, false}, {7, 8}, {1, 2}}, // 4 x: a texture pixel is a 4 x 4 square
        {{2, 6, 2, false}, {1, 1}, {1, 0}},
        {{4, 0, 0, false}, {-1, 15}, {-1, 0}}, // left of the texture, not on pixel 0
        {{-1, 0, 0, false}, {10, 20}, {20, 40}},
        {{-2, 3, 0, false}, {10, 20}, {52, 80}},
        {{-4, 0, 0, false}, {6, 3}, {96, 48}}, // the last, partial block
        // Wrapped, the shown texture repeats around its own place.
        {{0, 0, 0, true}, {100, 60}, {0, 0}},
        {{0, 0, 0, true}, {-1, -61}, {99, 59}},
        {{0, 90, 0, true}, {15, 5}, {5, 5}},
        {{1, 0, 0, true}, {201, 121}, {0, 0}},
        {{1, -3, 0, true}, {0, 0}, {98, 0}},
        {{-1, 0, 0, true}, {50, 30}, {0, 0}},
        {{-4, 0, 0, true}, {7, 4}, {0, 0}}, // 100 / 16 shows as 7 pixels, the last partial
        {{-4, 0, 0, true}, {-1, -1}, {96, 48}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor::texturePoint(c.view, c.cursor, 100, 60), c.expected) << c;
    }
}

TEST(ViewMapping, AShownPixelBeginsWhereItsTexturePointIsFound) {
    for (int zoom = View::kMinZoom; zoom <= View::kMaxZoom; ++zoom) {
        for (int pan : {0, 7, -5}) {
            for (int x : {0, 15, 16, 33, 99}) {
                const int at = editor::viewCoordinate(x, pan, zoom);
                const int block = zoom < 0 ? 1 << -zoom : 1;
                EXPECT_EQ(editor::textureCoordinate(at, pan, zoom, 100, false), x - x % block)
                    << "zoom " << zoom << " pan " << pan << " x " << x;
            }
        }
    }
}

} // namespace
