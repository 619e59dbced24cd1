#pragma once

#include "editor/raster/Bitmap.h"
#include "errors/UserFacingError.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// gtest prints QString as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Small generated picture files for the decoder tests, and bitmap assertions that print
// positions and colours on failure.
namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// A bitmap from rows of 0xRRGGBB values (the way colours are written in image editors).
editor::Bitmap rgbRows(std::initializer_list<std::initializer_list<std::uint32_t>> rows);

// Exact equality, or every channel within `tolerance`; the message names the first difference.
testing::AssertionResult samePixels(const editor::Bitmap& actual, const editor::Bitmap& expected,
                                    int tolerance = 0);

// PNG through libpng: `rows` are raw rows as IHDR describes them (packed below 8 bits,
// big-endian 16-bit samples).
struct PngLayout {
    int width = 0;
    int height = 0;
    int colorType = 0;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<Bytes> rows;
    std::vector<std::uint32_t> palette{}; // 0xRRGGBB
    Bytes paletteAlpha{};                 // tRNS for palette pictures
    int transparentGray = -1;             // tRNS for greyscale pictures
    int compressedTexts = 0;              // zTXt chunks of a mebibyte of one letter each
    int filters = 0;                      // PNG_FILTER_* flags to choose from; 0: libpng's own
};
QByteArray pngFile(const PngLayout& layout);

// JPEG through libjpeg: `samples` holds width * height * components bytes.
struct JpegLayout {
    int width = 0;
    int height = 0;
    int components = 3; // 1 grey, 3 RGB, 4 CMYK
    Bytes samples;
    bool progressive = false;
    bool ycck = false;       // CMYK only: store as YCCK
    bool adobeMarker = true; // CMYK only: without it the data is plain, not inverted, CMYK
    int scanCount = 0;       // > 0: a progressive script of that many single-band scans
};
QByteArray jpegFile(const JpegLayout& layout);

// RGB samples of a bitmap, row after row.
Bytes rgbSamples(const editor::Bitmap& picture);

// A Windows bitmap with a 40-byte header; `pixels` are the stored rows, bottom-up and padded.
QByteArray bmpFile(int width, int height, int bitsPerPixel, int compression,
                   const std::vector<std::uint32_t>& palette, const Bytes& pixels);

// A GIF of palette indices; `transparentIndex` >= 0 adds a graphic control extension.
QByteArray gifFile(int width, int height, const std::vector<std::uint32_t>& palette,
                   const Bytes& indices, int transparentIndex = -1);

// A colour no test picture holds. poisonHeap() leaves it in freed heap memory, so that pixels a
// decoder never wrote come out as it (the allocator hands that memory out again uncleared).
inline constexpr std::uint32_t kSentinel = 0xFF5A17E3;
void poisonHeap();
testing::AssertionResult noSentinelPixel(const editor::Bitmap& picture);

// Writes bytes to a file, replacing it.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// The German text an action fails with; an action that does not fail fails the test.
template <class Action> QString failureOf(Action&& action) {
    try {
        action();
    } catch (const errors::UserFacingError& e) {
        return e.message();
    }
    ADD_FAILURE() << "did not fail";
    return {};
}

} // namespace fixtures
