#pragma once

#include "editor/raster/Bitmap.h"

#include <QIODevice>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace imageio {

// The colour types the fast decoder takes, as the header numbers them; always 8 bits a sample.
enum class PngColor : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

// A common PNG as its chunks hold it: the header's facts, the palette as pixel words and the
// image data's zlib stream, joined from its chunks.
struct PngImageData {
    int width = 0;
    int height = 0;
    PngColor color = PngColor::Rgb;
    std::array<editor::Bitmap::Pixel, 256> palette{}; // indices beyond the PLTE are opaque black
    std::unique_ptr<std::uint8_t[]> stream;
    std::size_t streamSize = 0;

    int bytesPerPixel() const;
    std::size_t rowBytes() const { return std::size_t(width) * std::size_t(bytesPerPixel()); }
    // The filtered scanlines: each row with its filter byte in front.
    std::size_t scanlineBytes() const { return (rowBytes() + 1) * std::size_t(height); }
};

// Reads a PNG up to the end of its image data when it is of the common kind: 8 bits a sample,
// not interlaced, no tRNS, within the size limit, every chunk read with a right CRC and within
// libpng's own length caps. Empty for anything else, damaged or not, which is left to libpng.
std::optional<PngImageData> readCommonPng(QIODevice& device);

} // namespace imageio
