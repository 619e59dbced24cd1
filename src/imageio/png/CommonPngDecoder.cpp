#include "CommonPngDecoder.h"

#include "PngChunks.h"
#include "PngInflate.h"
#include "PngPixelRow.h"
#include "PngUnfilter.h"
#include "imageio/common/HugePages.h"

#include <cstring>
#include <utility>
#include <vector>

namespace imageio {

namespace {

// Each scanline is copied out before it is unfiltered and converted, so the scanlines may lie
// in the picture's own memory, where the rows written overtake them.
bool unfilterInto(const PngImageData& image, const std::uint8_t* scanlines,
                  editor::Bitmap& picture) {
    const std::size_t rowBytes = image.rowBytes();
    std::vector<std::uint8_t> rows(2 * rowBytes, 0);
    std::uint8_t* prior = rows.data();
    std::uint8_t* current = prior + rowBytes;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* line = scanlines + std::size_t(y) * (rowBytes + 1);
        std::memcpy(current, line + 1, rowBytes);
        if (!unfilterRow(line[0], current, prior, rowBytes, image.bytesPerPixel())) {
            return false;
        }
        convertPngRow(image, current, picture.row(y));
        std::swap(prior, current);
    }
    return true;
}

// The scanlines are inflated into the end of the picture's own memory, so no buffer of their
// size is taken. Rows of 4w bytes hold scanlines of at most 3w + 1; RGBA's 4w + 1 get the few
// spare rows that make up a byte a row, dropped once the picture is written. Either way the
// rows written up to any scanline end before it begins.
std::optional<editor::Bitmap> decodeInPlace(PngImageData& image) {
    const int rowBytes = 4 * image.width;
    const int spareRows = image.bytesPerPixel() < 4 ? 0 : (image.height + rowBytes - 1) / rowBytes;
    const int rows = image.height + spareRows;
    editor::Bitmap picture = editor::Bitmap::unfilled(image.width, rows);
    preferHugePages(picture);
    const std::size_t bytes = std::size_t(rowBytes) * std::size_t(rows);
    std::uint8_t* scanlines =
        reinterpret_cast<std::uint8_t*>(picture.rows(0, rows)) + bytes - image.scanlineBytes();
    const bool inflated =
        inflateWhole(image.stream.get(), image.streamSize, scanlines, image.scanlineBytes());
    image.stream.reset();
    if (!inflated || !unfilterInto(image, scanlines, picture)) {
        return std::nullopt;
    }
    picture.dropRowsBelow(image.height);
    return picture;
}

} // namespace

std::optional<editor::Bitmap> decodeCommonPng(QIODevice& device) {
    std::optional<PngImageData> image = readCommonPng(device);
    if (!image) {
        return std::nullopt;
    }
    return decodeInPlace(*image);
}

} // namespace imageio
