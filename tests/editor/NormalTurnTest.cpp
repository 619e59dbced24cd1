#include "Picture.h"

#include "editor/paint/NormalTurn.h"
#include "editor/paint/Orientation.h"
#include "editor/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

using editor::Bitmap;
using editor::NormalTurn;

namespace {

// An opaque normal pixel from its red, green and blue bytes.
Bitmap::Pixel normal(int r, int g, int b = 128, Bitmap::Pixel alpha = 0xFF) {
    return alpha << 24 | Bitmap::Pixel(r) << 16 | Bitmap::Pixel(g) << 8 | Bitmap::Pixel(b);
}

std::string hex(Bitmap::Pixel p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", p);
    return text;
}

// A uniform normal map stamped as a fill stamps a piece: oriented, then its vectors turned.
Bitmap stamped(Bitmap::Pixel p, int code, double angle = 0) {
    Bitmap fixture(3, 2);
    std::fill(fixture.data(), fixture.data() + 6, p);
    Bitmap piece;
    editor::orientPiece(piece, fixture, code);
    editor::turnNormals(piece, NormalTurn(code, angle));
    return piece;
}

TEST(NormalTurn, PlusXTurnedAQuarterPointsAlongYAsTheTurnSaysAndMirroredToMinusX) {
    const Bitmap::Pixel plusX = normal(255, 128);
    EXPECT_EQ(hex(stamped(plusX, 5).row(0)[0]), hex(normal(128, 1))) << "clockwise: down, -Y";
    EXPECT_EQ(hex(stamped(plusX, 6).row(0)[0]), hex(normal(128, 255))) << "counter-clockwise: +Y";
    EXPECT_EQ(hex(stamped(plusX, 1).row(0)[0]), hex(normal(1, 128))) << "mirrored: -X";
}

// Each code turns an arrow drawn into the piece; a normal pointing the arrow's way must follow
// it. Green counts up the picture, rows count down.
TEST(NormalTurn, VectorsFollowTheOrientationOfThePieceForEveryCode) {
    struct Direction {
        int dx, dy; // in picture rows, down is +1
    };
    for (int code = 0; code < 8; ++code) {
        for (const Direction d : {Direction{1, 0}, Direction{0, 1}, Direction{-1, 0}}) {
            Bitmap arrow(3, 3);
            arrow.setPixel(1 + d.dx, 1 + d.dy, picture::colorOf('a'));
            Bitmap turned;
            editor::orientPiece(turned, arrow, code);
            Direction head{};
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < 3; ++x) {
                    if (turned.pixel(x, y) == picture::colorOf('a')) {
                        head = {x - 1, y - 1};
                    }
                }
            }
            const Bitmap::Pixel before = normal(128 + 127 * d.dx, 128 - 127 * d.dy, 200);
            const Bitmap::Pixel after = normal(128 + 127 * head.dx, 128 - 127 * head.dy, 200);
            EXPECT_EQ(hex(NormalTurn(code, 0)(before)), hex(after))
                << "code " << code << ", arrow (" << d.dx << ", " << d.dy << ")";
        }
    }
}

TEST(NormalTurn, AnglesTurnClockwiseAfterTheCodeAndKeepZAndAlpha) {
    struct Case {
        int code;
        double angle;
        Bitmap::Pixel in;
        Bitmap::Pixel out;
    };
    const Case cases[] = {
        {0, 90, normal(255, 128), normal(128, 1)},
        {0, -90, normal(255, 128), normal(128, 255)},
        {0, 45, normal(255, 128), normal(218, 38)},
        {1, 90, normal(255, 128), normal(128, 255)}, // mirrored to the left, then turned up
        {5, 90, normal(255, 128), normal(1, 128)},
        {3, 20, normal(255, 128, 77, 0x40), normal(9, 171, 77, 0x40)},
        {7, 12.5, editor::Bitmap::toPixel(editor::flatNormal), normal(128, 128, 255)},
        {1, 0, normal(0, 0), normal(255, 0)}, // -128 mirrored keeps to the byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(NormalTurn(c.code, c.angle)(c.in)), hex(c.out))
            << "code " << c.code << ", angle " << c.angle << ", in " << hex(c.in);
    }
}

} // namespace
