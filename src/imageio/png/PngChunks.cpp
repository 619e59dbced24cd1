#include "PngChunks.h"

#include "PngChunkReader.h"
#include "imageio/common/HugePages.h"
#include "imageio/common/RgbRow.h"

#include "editor/raster/SizeLimit.h"

#include <QtEndian>

#include <algorithm>

namespace imageio {

namespace {

// libpng's cap on a chunk other than the image data: its default allocation limit.
constexpr std::size_t kLongestOtherChunk = 8000000;

constexpr std::uint32_t kIhdr = pngChunkType("IHDR");
constexpr std::uint32_t kPlte = pngChunkType("PLTE");
constexpr std::uint32_t kIdat = pngChunkType("IDAT");
constexpr std::uint32_t kTrns = pngChunkType("tRNS");

// A lower-case first letter marks a chunk a decoder may pass over.
bool isCritical(std::uint32_t type) {
    return (type & 0x20000000u) == 0;
}

bool isCommonColor(std::uint8_t color) {
    return color == 0 || color == 2 || color == 3 || color == 4 || color == 6;
}

std::optional<PngImageData> readHeader(PngChunkReader& reader) {
    std::uint8_t fields[13];
    if (!reader.next() || reader.type() != kIhdr || reader.length() != sizeof fields ||
        !reader.readData(fields)) {
        return std::nullopt;
    }
    const std::uint32_t width = qFromBigEndian<quint32>(fields);
    const std::uint32_t height = qFromBigEndian<quint32>(fields + 4);
    // 8 bits a sample, the one compression and filter method, not interlaced.
    const bool plain = fields[8] == 8 && fields[10] == 0 && fields[11] == 0 && fields[12] == 0;
    if (width == 0 || height == 0 || !editor::sizeWithinLimit(width, height) || !plain ||
        !isCommonColor(fields[9])) {
        return std::nullopt;
    }
    PngImageData image;
    image.width = int(width);
    image.height = int(height);
    image.color = PngColor(fields[9]);
    return image;
}

// A palette counts for palette pictures only; libpng keeps a colour picture's as a suggestion
// and passes over a grey picture's with a warning, which is left to it.
bool readPalette(PngChunkReader& reader, PngImageData& image) {
    std::uint8_t colors[3 * 256];
    const std::size_t length = reader.length();
    if (image.color == PngColor::Grey || image.color == PngColor::GreyAlpha || length == 0 ||
        length > sizeof colors || length % 3 != 0 || !reader.readData(colors)) {
        return false;
    }
    image.palette.fill(0xFF000000u);
    widenRgbRow(colors, image.palette.data(), int(length / 3));
    return true;
}

// The chunks between the header and the image data. Ancillary chunks other than tRNS are
// passed over as libpng passes over them; anything else it would refuse or apply ends the
// fast path.
bool readUpToImageData(PngChunkReader& reader, PngImageData& image) {
    bool havePalette = false;
    while (reader.next()) {
        if (reader.type() == kIdat) {
            return image.color != PngColor::Palette || havePalette;
        }
        if (reader.type() == kPlte && !havePalette) {
            havePalette = readPalette(reader, image);
            if (!havePalette) {
                return false;
            }
            continue;
        }
        if (isCritical(reader.type()) || reader.type() == kTrns ||
            reader.length() > kLongestOtherChunk || !reader.skipData()) {
            return false;
        }
    }
    return false;
}

// libpng's cap on one image data chunk: its allocation limit, or the most a zlib stream of the
// scanlines may take, whichever is larger.
std::size_t longestImageDataChunk(const PngImageData& image) {
    const std::size_t rowFactor = image.rowBytes() + 1;
    std::size_t limit = rowFactor * std::size_t(image.height);
    limit += 6 + 5 * (limit / std::min<std::size_t>(rowFactor, 32566) + 1);
    return std::clamp(limit, kLongestOtherChunk, kLongestPngChunk);
}

// Room for the joined image data: no more than the file holds, nor than an encoder's stream
// of the scanlines could take, with the slack of stored blocks.
std::size_t imageDataCapacity(const QIODevice& device, const PngImageData& image) {
    const std::size_t scanlines = image.scanlineBytes();
    const std::size_t bound = scanlines + scanlines / 1024 + 1024;
    return std::min(bound, std::size_t(std::max<qint64>(device.size() - device.pos(), 0)));
}

// The image data chunks in a row, joined. The stream may end before the last of them, as
// libpng allows; nothing after them is read.
bool readImageData(PngChunkReader& reader, PngImageData& image, std::size_t capacity) {
    const std::size_t longest = longestImageDataChunk(image);
    image.stream = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    preferHugePages(image.stream.get(), capacity);
    do {
        if (reader.length() > longest || reader.length() > capacity - image.streamSize ||
            !reader.readData(image.stream.get() + image.streamSize)) {
            return false;
        }
        image.streamSize += reader.length();
    } while (reader.next() && reader.type() == kIdat);
    return true;
}

} // namespace

int PngImageData::bytesPerPixel() const {
    switch (color) {
    case PngColor::Grey:
    case PngColor::Palette:
        return 1;
    case PngColor::GreyAlpha:
        return 2;
    case PngColor::Rgb:
        return 3;
    case PngColor::Rgba:
        return 4;
    }
    return 4;
}

std::optional<PngImageData> readCommonPng(QIODevice& device) {
    PngChunkReader reader(device);
    if (!reader.signature()) {
        return std::nullopt;
    }
    std::optional<PngImageData> image = readHeader(reader);
    if (!image || !readUpToImageData(reader, *image) ||
        !readImageData(reader, *image, imageDataCapacity(device, *image))) {
        return std::nullopt;
    }
    return image;
}

} // namespace imageio
