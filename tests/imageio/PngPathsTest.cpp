// The fast PNG decode against libpng's on the same bytes: the same pixels or the same message
// for every file, and the fast way taken exactly for the common kind.
#include "Fixtures.h"
#include "imageio/png/CommonPngDecoder.h"
#include "imageio/png/LibpngDecoder.h"
#include "imageio/png/PngDecoder.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <png.h>
#include <zlib.h>

namespace {

using fixtures::Bytes;
using fixtures::PngLayout;

// Samples with enough change from pixel to pixel and row to row that every filter has work.
std::vector<Bytes> sampleRows(int width, int height, int channels) {
    // One row per image line, each holding width × channels samples; for 37 × 6 RGB that is six
    // rows of 111 bytes.
    std::vector<Bytes> rows(static_cast<std::size_t>(height));
    // The state runs on from row to row instead of restarting, so rows do not start over with the
    // same values and the Up and Paeth filters have differences to encode.
    std::uint32_t state = 7;
    for (Bytes& row : rows) {
        for (int i = 0; i < width * channels; ++i) {
            // Each sample is a ramp rising by 5 per position plus the generator's top five bits (0
            // to 31), kept to its low eight bits by the cast.
            state = state * 1664525u + 1013904223u;
            row.push_back(static_cast<std::uint8_t>(i * 5 + (state >> 27)));
        }
    }
    return rows;
}

// Samples per 8-bit pixel; gray and palette fall to the default of one byte each, a palette pixel
// being a single index.
int channelsOf(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGBA:
        return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    default:
        return 1;
    }
}

// Builds an 8-bit, non-interlaced file of the given kind from sampleRows; filters is a libpng
// filter mask, all five filters by default.
QByteArray png(int width, int height, int colorType, int filters = PNG_ALL_FILTERS) {
    PngLayout layout{width, height, colorType,
                     8,     false,  sampleRows(width, height, channelsOf(colorType))};
    layout.filters = filters;
    // A palette image gets all 256 entries, so any byte sampleRows yields names a colour.
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        for (std::uint32_t i = 0; i < 256; ++i) {
            layout.palette.push_back(i * 0x010305u);
        }
    }
    return fixtures::pngFile(layout);
}

// One chunk as chunksOf splits it, without its length and CRC, which fileOf derives again.
struct Chunk {
    QByteArray type;
    QByteArray data;
};

// Reads four bytes most significant first, as PNG stores its numbers: 00 00 00 0D gives 13.
std::uint32_t bigEndian(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// The inverse of bigEndian: 13 becomes 00 00 00 0D.
QByteArray bigEndianBytes(std::uint32_t value) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.append(static_cast<char>(value >> shift));
    }
    return bytes;
}

std::vector<Chunk> chunksOf(const QByteArray& file) {
    std::vector<Chunk> chunks;
    // Starts past the eight-byte signature; each chunk takes 12 bytes of length, type and CRC
    // around its data, so a 13-byte IHDR moves at on by 25. Stored CRCs are dropped, the loop
    // stops once fewer than 12 bytes remain, and a chunk cut short keeps only the data that is
    // there.
    for (qsizetype at = 8; at + 12 <= file.size();) {
        const auto length = static_cast<qsizetype>(bigEndian(file, at));
        chunks.push_back({file.mid(at + 4, 4), file.mid(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

QByteArray fileOf(const std::vector<Chunk>& chunks) {
    // Writes the signature chunksOf skips, then each chunk with a length taken from its data and a
    // CRC-32 over type and data, so an edited chunk comes out with a matching CRC.
    QByteArray file = QByteArray::fromHex("89504e470d0a1a0a");
    for (const Chunk& chunk : chunks) {
        const QByteArray typed = chunk.type + chunk.data;
        const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                               static_cast<uInt>(typed.size()));
        file += bigEndianBytes(static_cast<std::uint32_t>(chunk.data.size())) + typed +
                bigEndianBytes(static_cast<std::uint32_t>(crc));
    }
    return file;
}

// The file with its image data chunks replaced by one holding `stream`, CRCs made right.
QByteArray withStream(const QByteArray& file, const QByteArray& stream) {
    std::vector<Chunk> chunks;
    for (const Chunk& chunk : chunksOf(file)) {
        // Other chunks stay in place; the first IDAT becomes one chunk holding the new stream, and
        // an IDAT that directly follows a kept IDAT is dropped, so a stream split over several
        // chunks collapses into one. back() has an element to read because IHDR precedes the image
        // data.
        if (chunk.type != "IDAT") {
            chunks.push_back(chunk);
        } else if (chunks.back().type != "IDAT") {
            chunks.push_back({"IDAT", stream});
        }
    }
    return fileOf(chunks);
}

// Joins the data of every IDAT chunk into the single zlib stream they carry together.
QByteArray streamOf(const QByteArray& file) {
    QByteArray stream;
    for (const Chunk& chunk : chunksOf(file)) {
        if (chunk.type == "IDAT") {
            stream += chunk.data;
        }
    }
    return stream;
}

QByteArray scanlinesOf(const QByteArray& file) {
    QByteArray stream = streamOf(file);
    // The stream inflates to filtered scanlines, a filter-type byte before each row; 1 MiB is far
    // beyond the 672 bytes, (1 + 37 × 3) × 6, of rgb(), the only file passed in here.
    QByteArray out(1 << 20, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
               reinterpret_cast<const Bytef*>(stream.constData()),
               static_cast<uLong>(stream.size()));
    // uncompress sets size to the bytes it produced, so the unused zero tail is cut off.
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// Deflates edited scanlines into a fresh stream with a matching Adler-32, so only the edit differs
// from a good file; compressBound gives the worst-case room and the result is cut to what compress
// wrote.
QByteArray compressed(const QByteArray& scanlines) {
    QByteArray out(static_cast<qsizetype>(compressBound(static_cast<uLong>(scanlines.size()))),
                   '\0');
    uLongf size = static_cast<uLongf>(out.size());
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(scanlines.constData()),
             static_cast<uLong>(scanlines.size()));
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// The file with one chunk changed by `change`, its CRC made right again.
QByteArray withChunk(const QByteArray& file, const char* type,
                     const std::function<void(QByteArray&)>& change) {
    std::vector<Chunk> chunks = chunksOf(file);
    for (Chunk& chunk : chunks) {
        // Only the first chunk of the given type is changed; later ones are left alone.
        if (chunk.type == type) {
            change(chunk.data);
            break;
        }
    }
    return fileOf(chunks);
}

QByteArray withInserted(const QByteArray& file, const Chunk& extra) {
    std::vector<Chunk> chunks = chunksOf(file);
    // Puts the extra chunk right after the first one, so between IHDR and everything that followed
    // it.
    chunks.insert(chunks.begin() + 1, extra);
    return fileOf(chunks);
}

// A byte of the first chunk of a type flipped, behind the CRC's back.
QByteArray withBadCrc(const QByteArray& file, const char* type) {
    QByteArray damaged = file;
    // indexOf finds the first place the type's four letters appear, +4 steps past them to the
    // first data byte, and its low bit is flipped while the stored CRC stays, so only a CRC check
    // catches it.
    damaged[damaged.indexOf(type) + 4] = static_cast<char>(damaged[damaged.indexOf(type) + 4] ^ 1);
    return damaged;
}

// What a decoder made of a file: a picture with an empty message, or no picture and the
// UserFacingError's text.
struct Outcome {
    std::optional<editor::Bitmap> picture;
    QString message;
};

// bytes is taken by value so the QBuffer reads its own copy; only UserFacingError becomes a
// message, any other exception escapes and fails the test.
template <class Decode> Outcome outcomeOf(QByteArray bytes, Decode decode) {
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    try {
        return {decode(device), {}};
    } catch (const errors::UserFacingError& error) {
        return {std::nullopt, error.message()};
    }
}

struct Case {
    const char* name;
    std::function<QByteArray()> file;
    bool fast; // the common kind, unharmed: decoded without libpng
};

// Lets gtest print a case by its name in failure output.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class PngPaths : public testing::TestWithParam<Case> {};

TEST_P(PngPaths, GiveWhatLibpngGives) {
    const QByteArray file = GetParam().file();
    // libpng's outcome is the reference; the message is compared first so a differing error shows
    // both texts.
    const Outcome expected = outcomeOf(file, imageio::decodePngWithLibpng);
    const Outcome actual = outcomeOf(file, imageio::decodePng);
    ASSERT_EQ(actual.message, expected.message);
    ASSERT_EQ(actual.picture.has_value(), expected.picture.has_value());
    if (expected.picture) {
        EXPECT_TRUE(fixtures::samePixels(*actual.picture, *expected.picture));
    }
    QByteArray bytes = file;
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // The fast decoder alone on a fresh buffer must yield a picture for exactly the cases marked
    // fast and nothing for the rest.
    EXPECT_EQ(imageio::decodeCommonPng(device).has_value(), GetParam().fast);
}

QByteArray rgb() {
    // 37 pixels of 3 bytes give 111-byte rows, not a multiple of four bytes.
    return png(37, 6, PNG_COLOR_TYPE_RGB);
}

QByteArray shortScanlines() {
    const QByteArray file = rgb();
    // Drops the final byte of the last row, leaving the stream one byte short of 6 × 112.
    return withStream(file, compressed(scanlinesOf(file).chopped(1)));
}

QByteArray longScanlines() {
    const QByteArray file = rgb();
    // 112 zero bytes are one extra whole row, filter byte plus 111 samples, beyond the six the
    // header declares.
    return withStream(file, compressed(scanlinesOf(file) + QByteArray(112, '\0')));
}

QByteArray unknownFilter() {
    const QByteArray file = rgb();
    QByteArray scanlines = scanlinesOf(file);
    // 3 × (1 + 37 × 3) = 336 is the filter byte of the fourth row; PNG defines filter types 0 to 4
    // only.
    scanlines[3 * (1 + 37 * 3)] = 5;
    return withStream(file, compressed(scanlines));
}

QByteArray wrongAdler() {
    const QByteArray file = rgb();
    QByteArray stream = streamOf(file);
    // The stream's last byte belongs to its Adler-32 trailer, so flipping it leaves the deflate
    // data whole but the checksum wrong.
    stream[stream.size() - 1] = static_cast<char>(stream[stream.size() - 1] ^ 1);
    return withStream(file, stream);
}

// A zlib header declaring a 512-byte window over a stream made with the full one: zlib, and so
// libpng, refuses what reaches further back, which libdeflate would take.
QByteArray smallWindowDeclared() {
    const QByteArray file = png(301, 117, PNG_COLOR_TYPE_RGB, PNG_FILTER_UP);
    QByteArray stream = streamOf(file);
    // Rewrites the first header byte, then keeps only the level bits of the second and sets its
    // check bits so that first × 256 + second divides by 31: with level bits 0x80, 6144 + 128
    // leaves 10, so the byte is 128 + 31 − 10 = 149 and 6293 = 31 × 203. The added value is at
    // most 31, so the preset-dictionary bit stays clear.
    stream[0] = 0x18;
    const int level = static_cast<std::uint8_t>(stream[1]) & 0xC0;
    stream[1] = static_cast<char>(level + 31 - (0x18 * 256 + level) % 31);
    return withStream(file, stream);
}

QByteArray claiming(std::uint32_t width, std::uint32_t height) {
    return withChunk(rgb(), "IHDR", [=](QByteArray& header) {
        // IHDR data begins with width then height, four big-endian bytes each, so only the claimed
        // size changes while the rows stay those of 37 × 6.
        header.replace(0, 8, bigEndianBytes(width) + bigEndianBytes(height));
    });
}

// NoEndChunk drops the last 12 bytes, the empty IEND chunk; TruncatedImageData keeps the IDAT type
// and 16 of its data bytes.
const Case kCases[] = {
    {"RgbNone", [] { return png(37, 6, PNG_COLOR_TYPE_RGB, PNG_FILTER_NONE); }, true},
    {"RgbSub", [] { return png(37, 6, PNG_COLOR_TYPE_RGB, PNG_FILTER_SUB); }, true},
    {"RgbUp", [] { return png(37, 6, PNG_COLOR_TYPE_RGB, PNG_FILTER_UP); }, true},
    {"RgbAverage", [] { return png(37, 6, PNG_COLOR_TYPE_RGB, PNG_FILTER_AVG); }, true},
    {"RgbPaeth", [] { return png(37, 6, PNG_COLOR_TYPE_RGB, PNG_FILTER_PAETH); }, true},
    {"RgbaNone", [] { return png(37, 6, PNG_COLOR_TYPE_RGBA, PNG_FILTER_NONE); }, true},
    {"RgbaSub", [] { return png(37, 6, PNG_COLOR_TYPE_RGBA, PNG_FILTER_SUB); }, true},
    {"RgbaUp", [] { return png(37, 6, PNG_COLOR_TYPE_RGBA, PNG_FILTER_UP); }, true},
    {"RgbaAverage", [] { return png(37, 6, PNG_COLOR_TYPE_RGBA, PNG_FILTER_AVG); }, true},
    {"RgbaPaeth", [] { return png(37, 6, PNG_COLOR_TYPE_RGBA, PNG_FILTER_PAETH); }, true},
    {"GreyAllFilters", [] { return png(19, 9, PNG_COLOR_TYPE_GRAY); }, true},
    {"GreyAlphaAllFilters", [] { return png(19, 9, PNG_COLOR_TYPE_GRAY_ALPHA); }, true},
    {"Palette", [] { return png(19, 9, PNG_COLOR_TYPE_PALETTE); }, true},
    {"PaletteBeyondItsColours",
     [] {
         // Keeps 64 of 256 colours, so sample bytes from 64 up point past the palette; the result
         // must still match libpng and stay on the fast path.
         return withChunk(png(19, 9, PNG_COLOR_TYPE_PALETTE), "PLTE",
                          [](QByteArray& colors) { colors.truncate(64 * 3); });
     },
     true},
    {"RgbOnePixel", [] { return png(1, 1, PNG_COLOR_TYPE_RGB); }, true},
    {"RgbaOnePixel", [] { return png(1, 1, PNG_COLOR_TYPE_RGBA); }, true},
    {"RgbaTallAndNarrow", [] { return png(2, 29, PNG_COLOR_TYPE_RGBA, PNG_FILTER_PAETH); }, true},
    {"RgbFullWindow", [] { return png(301, 117, PNG_COLOR_TYPE_RGB); }, true},
    {"RgbaFullWindow", [] { return png(257, 131, PNG_COLOR_TYPE_RGBA); }, true},
    {"NoEndChunk", [] { return rgb().chopped(12); }, true},
    {"TrailingStreamBytes", [] { return withStream(rgb(), streamOf(rgb()) + "rest"); }, true},
    {"PassedOverChunk",
     [] {
         // A lower-case first letter makes the chunk ancillary, one a decoder may pass over.
         return withInserted(rgb(), {"teXt", "anything"});
     },
     true},
    {"GreyTransparent",
     [] {
         PngLayout layout{5, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0, 64, 128, 200, 255}}};
         // The transparent gray level alone moves this file off the fast path.
         layout.transparentGray = 64;
         return fixtures::pngFile(layout);
     },
     false},
    {"Interlaced",
     [] {
         // The true in the layout turns on interlacing.
         return fixtures::pngFile({9, 9, PNG_COLOR_TYPE_RGB, 8, true, sampleRows(9, 9, 3)});
     },
     false},
    {"SixteenBit",
     [] {
         // 16-bit samples take two bytes, so 3 RGB pixels need rows of 18 bytes, which
         // sampleRows(6, 2, 3) gives.
         return fixtures::pngFile({3, 2, PNG_COLOR_TYPE_RGB, 16, false, sampleRows(6, 2, 3)});
     },
     false},
    {"GreyWithPalette",
     [] {
         // A three-byte PLTE, one colour, placed right after IHDR in a gray file.
         return withInserted(png(5, 5, PNG_COLOR_TYPE_GRAY), {"PLTE", "abc"});
     },
     false},
    {"TruncatedImageData", [] { return rgb().left(rgb().indexOf("IDAT") + 20); }, false},
    {"ImageDataCrc", [] { return withBadCrc(rgb(), "IDAT"); }, false},
    {"PassedOverChunkCrc",
     [] {
         // Only the passed-over chunk is damaged, so the image data is intact but one CRC is not.
         return withBadCrc(withInserted(rgb(), {"teXt", "a"}), "teXt");
     },
     false},
    {"UnknownCriticalChunk",
     [] {
         // An upper-case first letter makes the chunk critical, and PNG lets no decoder skip an
         // unknown critical chunk.
         return withInserted(rgb(), {"CRIT", "x"});
     },
     false},
    {"StreamTooShort", shortScanlines, false},
    {"StreamTooLong", longScanlines, false},
    {"UnknownFilter", unknownFilter, false},
    {"WrongAdler", wrongAdler, false},
    {"SmallWindowDeclared", smallWindowDeclared, false},
    {"TooWide", [] { return claiming(20000, 1); }, false},
    {"TooManyPixels", [] { return claiming(16384, 16384); }, false},
    {"EmptyWidth", [] { return claiming(0, 6); }, false},
    {"NotAPng", [] { return QByteArray("GIF89a"); }, false},
};

// Instances are named by case, so a failure reads like
// Files/PngPaths.GiveWhatLibpngGives/RgbPaeth.
INSTANTIATE_TEST_SUITE_P(Files, PngPaths, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
