/*
 * Implements the picture test helpers. colorOf maps a character to a colour, make builds a bitmap
 * from text rows, and shows compares a bitmap with rows, drawing both and naming the first
 * differing pixel on failure.
 */
#include "Picture.h"

#include <cstdio>

namespace picture {

using editor::Bitmap;
using editor::Rgb;

namespace {

// Six hex digits of the 24-bit colour for failure messages.
std::string hex(Rgb c) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(editor::toHex(c)));
    return text;
}

// Reverse lookup over chars 0 to 127 taking the first match; a colour no character produces is
// drawn as '?'.
char letterOf(Rgb c) {
    for (int k = 0; k < 128; ++k) {
        if (colorOf(static_cast<char>(k)) == c) {
            return static_cast<char>(k);
        }
    }
    return '?';
}

std::string draw(const Bitmap& bitmap) {
    std::string text;
    for (int y = 0; y < bitmap.height(); ++y) {
        text += "  ";
        for (int x = 0; x < bitmap.width(); ++x) {
            text += letterOf(bitmap.pixel(x, y));
        }
        text += '\n';
    }
    return text;
}

std::string draw(const Rows& rows) {
    std::string text;
    for (const std::string& row : rows) {
        text += "  " + row + '\n';
    }
    return text;
}

// Assumes the bitmap and rows have the same size; shows calls it only then.
std::string firstDifference(const Bitmap& bitmap, const Rows& rows) {
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const Rgb want = colorOf(rows[std::size_t(y)][std::size_t(x)]);
            if (bitmap.pixel(x, y) != want) {
                return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): expected " + hex(want) + ", got " + hex(bitmap.pixel(x, y)) + "\n";
            }
        }
    }
    return {};
}

} // namespace

Rgb colorOf(char c) {
    if (c == '.') {
        return editor::white;
    }
    if (c == '#') {
        return editor::black;
    }
    // The character's code goes into the first channel with the other two fixed, so each character
    // other than '.' and '#' gives a distinct colour.
    return editor::rgb(static_cast<unsigned char>(c), 0x20, 0x40);
}

Bitmap make(const Rows& rows) {
    // Empty rows give a 0 x 0 bitmap; otherwise the width comes from the first row.
    Bitmap bitmap(rows.empty() ? 0 : int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            bitmap.setPixel(x, y, colorOf(rows[std::size_t(y)][std::size_t(x)]));
        }
    }
    return bitmap;
}

::testing::AssertionResult shows(const Bitmap& bitmap, const Rows& rows) {
    const int width = rows.empty() ? 0 : int(rows[0].size());
    const bool sameSize = bitmap.width() == width && bitmap.height() == int(rows.size());
    // When the sizes differ the pixels are not compared, so rows of the wrong length are never
    // indexed.
    const std::string difference = sameSize ? firstDifference(bitmap, rows) : "sizes differ\n";
    if (difference.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "\nexpected " << width << " x " << rows.size() << ":\n"
           << draw(rows) << "actual " << bitmap.width() << " x " << bitmap.height() << ":\n"
           << draw(bitmap) << difference;
}

} // namespace picture
