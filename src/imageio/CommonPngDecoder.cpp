#include "CommonPngDecoder.h"

#include "HugePages.h"
#include "PngChunks.h"
#include "PngInflate.h"
#include "PngPixelRow.h"
#include "PngUnfilter.h"

#include <cstring>
#include <utility>
#include <vector>

namespace imageio {

namespace {

std::size_t pictureBytes(const PngImageData& image) {
    return std::size_t(image.width) * std::size_t(image.height) * sizeof(editor::Bitmap::Pixel);
}

editor::Bitmap newPicture(const PngImageData& image) {
    editor::Bitmap picture = editor::Bitmap::unfilled(image.width, image.height);
    preferHugePages(picture.rows(0, image.height), pictureBytes(image));
    return picture;
}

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

// Scanlines of fewer than four bytes a pixel fit at the end of the picture's memory: with rows
// of 4w bytes against scanlines of at most 3w + 1, the rows written up to any scanline end
// before it begins, so no buffer of their size is taken.
std::optional<editor::Bitmap> decodeInPlace(PngImageData& image) {
    editor::Bitmap picture = newPicture(image);
    std::uint8_t* scanlines = reinterpret_cast<std::uint8_t*>(picture.rows(0, image.height)) +
                              pictureBytes(image) - image.scanlineBytes();
    const bool inflated =
        inflateWhole(image.stream.get(), image.streamSize, scanlines, image.scanlineBytes());
    image.stream.reset();
    if (!inflated || !unfilterInto(image, scanlines, picture)) {
        return std::nullopt;
    }
    return picture;
}

// RGBA scanlines are a byte a row longer than the picture's rows: they take a buffer, and the
// picture is made once the stream is freed.
std::optional<editor::Bitmap> decodeBeside(PngImageData& image) {
    const auto scanlines = std::make_unique_for_overwrite<std::uint8_t[]>(image.scanlineBytes());
    preferHugePages(scanlines.get(), image.scanlineBytes());
    const bool inflated =
        inflateWhole(image.stream.get(), image.streamSize, scanlines.get(), image.scanlineBytes());
    image.stream.reset();
    if (!inflated) {
        return std::nullopt;
    }
    editor::Bitmap picture = newPicture(image);
    if (!unfilterInto(image, scanlines.get(), picture)) {
        return std::nullopt;
    }
    return picture;
}

} // namespace

std::optional<editor::Bitmap> decodeCommonPng(QIODevice& device) {
    std::optional<PngImageData> image = readCommonPng(device);
    if (!image) {
        return std::nullopt;
    }
    return image->bytesPerPixel() < 4 ? decodeInPlace(*image) : decodeBeside(*image);
}

} // namespace imageio
