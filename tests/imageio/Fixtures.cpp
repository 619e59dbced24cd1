/*
 * Builds the inputs and checks used by the decoder tests: bitmaps from colour rows, a pixel
 * comparison that reports the first differing position, and in-memory encoders for four formats.
 * PNG and JPEG are written through libpng and libjpeg; BMP and GIF are assembled byte by byte.
 * Every encoder returns the whole file as a QByteArray, which tests either write with writeFile or
 * offer directly. poisonHeap and noSentinelPixel work as a pair: the first leaves kSentinel in
 * freed heap memory, and the second counts pixels that still hold it after a decode.
 */
#include "Fixtures.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <malloc.h>
#include <png.h>

namespace fixtures {

editor::Bitmap rgbRows(std::initializer_list<std::initializer_list<std::uint32_t>> rows) {
    // Width comes from the first row, so the list needs at least one row and no later row may be
    // longer than the first. Each 0xRRGGBB value gains full alpha; for example, 0x123456 becomes
    // 0xFF123456.
    editor::Bitmap picture(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (const auto& row : rows) {
        int x = 0;
        for (const std::uint32_t rgb : row) {
            picture.row(y)[x++] = 0xFF000000u | rgb;
        }
        ++y;
    }
    return picture;
}

namespace {

// Returns the largest difference over all four bytes, alpha included. For example, 0xFF102030
// against 0xFF10202A differs by 6 in blue, so it passes a tolerance of 6 and fails one of 5.
int channelDistance(editor::Bitmap::Pixel a, editor::Bitmap::Pixel b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        worst = std::max(worst, std::abs(d));
    }
    return worst;
}

QString hex(editor::Bitmap::Pixel p) {
    // Only the low 24 bits are printed, zero-padded to six hex digits, so a difference in alpha
    // alone shows two equal colours in the message.
    return QStringLiteral("%1").arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

} // namespace

testing::AssertionResult samePixels(const editor::Bitmap& actual, const editor::Bitmap& expected,
                                    int tolerance) {
    // Sizes are compared first, so the pixel loop never indexes past the smaller bitmap.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << ", expected "
               << expected.width() << "x" << expected.height();
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const auto a = actual.row(y)[x];
            const auto e = expected.row(y)[x];
            // Scanning stops at the first pixel out of tolerance, row by row, so the message names
            // the topmost and then leftmost difference.
            if (channelDistance(a, e) > tolerance) {
                return testing::AssertionFailure()
                       << "pixel (" << x << "," << y << ") is " << hex(a).toStdString()
                       << ", expected " << hex(e).toStdString() << " (0xRRGGBB)";
            }
        }
    }
    return testing::AssertionSuccess();
}

namespace {

void appendPng(png_structp png, png_bytep data, std::size_t length) {
    // This is libpng's write callback. The io pointer is the QByteArray handed to
    // png_set_write_fn, and each piece of output is appended to it in order.
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void setPalette(png_structp png, png_infop info, const PngLayout& layout) {
    // Palette entries are split from 0xRRGGBB into red, green and blue bytes. The tRNS list may be
    // shorter than the palette; entries past its end stay opaque.
    std::vector<png_color> colors;
    for (const std::uint32_t rgb : layout.palette) {
        colors.push_back({static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                          static_cast<png_byte>(rgb)});
    }
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    if (!layout.paletteAlpha.empty()) {
        png_set_tRNS(png, info, layout.paletteAlpha.data(),
                     static_cast<int>(layout.paletteAlpha.size()), nullptr);
    }
}

} // namespace

QByteArray pngFile(const PngLayout& layout) {
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // All output goes into bytes through appendPng. A memory target needs no flush callback.
    png_set_write_fn(png, &bytes, appendPng, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width),
                 static_cast<png_uint_32>(layout.height), layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A value of 0 keeps libpng's own per-row filter choice. Any other value limits libpng to the
    // given PNG_FILTER_* flags.
    if (layout.filters != 0) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, layout.filters);
    }
    if (!layout.palette.empty()) {
        setPalette(png, info, layout);
    }
    // A greyscale tRNS names the single grey value that loads as transparent; -1 means there is
    // none.
    if (layout.transparentGray >= 0) {
        png_color_16 gray{};
        gray.gray = static_cast<png_uint_16>(layout.transparentGray);
        png_set_tRNS(png, info, nullptr, 0, &gray);
    }
    // One mebibyte of the letter a is shared by every text chunk. It must outlive png_write_png,
    // which reads and compresses it there.
    std::string letters(std::size_t{1} << 20, 'a');
    std::vector<png_text> texts(static_cast<std::size_t>(layout.compressedTexts));
    for (png_text& text : texts) {
        text.compression = PNG_TEXT_COMPRESSION_zTXt;
        text.key = const_cast<png_charp>("Comment");
        text.text = letters.data();
        text.text_length = letters.size();
    }
    png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
    std::vector<png_bytep> rows;
    for (const Bytes& row : layout.rows) {
        rows.push_back(const_cast<png_bytep>(row.data()));
    }
    // These are pointers into layout.rows, which must already be in the byte layout IHDR
    // describes, since PNG_TRANSFORM_IDENTITY writes them unchanged. When writing the whole
    // picture, libpng performs Adam7 interlacing itself.
    png_set_rows(png, info, rows.data());
    // Signature, header, palette, transparency, texts, image data and end chunk are all written by
    // this one call.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

namespace {

// One DC scan for all components, then AC scans of a single coefficient per component.
std::vector<jpeg_scan_info> singleBandScript(int components, int count) {
    // The first scan covers coefficient 0 (Ss = Se = 0) of every component, interleaved.
    std::vector<jpeg_scan_info> script;
    jpeg_scan_info dc{};
    dc.comps_in_scan = components;
    for (int c = 0; c < components; ++c) {
        dc.component_index[c] = c;
    }
    script.push_back(dc);
    // For 3 components and a count of 101, the script holds the DC scan, bands 1 to 33 for all
    // three components (99 scans), and band 34 for component 0 only. At most 1 + 63 × components
    // scans can be made.
    for (int k = 1; k < 64 && static_cast<int>(script.size()) < count; ++k) {
        for (int c = 0; c < components && static_cast<int>(script.size()) < count; ++c) {
            jpeg_scan_info ac{};
            ac.comps_in_scan = 1;
            ac.component_index[0] = c;
            ac.Ss = k;
            ac.Se = k;
            script.push_back(ac);
        }
    }
    return script;
}

J_COLOR_SPACE inputSpace(int components) {
    // A count of 1 maps to grey and 3 to RGB; any other count is taken as CMYK.
    return components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
}

} // namespace

QByteArray jpegFile(const JpegLayout& layout) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates the output buffer itself and fills in out and size. The buffer is
    // released with std::free once its bytes are copied.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(layout.width);
    cinfo.image_height = static_cast<JDIMENSION>(layout.height);
    cinfo.input_components = layout.components;
    // in_color_space and input_components must be set before jpeg_set_defaults, which derives the
    // stored colour space and component list from them.
    cinfo.in_color_space = inputSpace(layout.components);
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (layout.components == 4) {
        // Overrides the stored colour space chosen by the defaults. The Adobe marker is what tells
        // a reader whether the CMYK data is inverted and whether it was transformed to YCCK.
        jpeg_set_colorspace(&cinfo, layout.ycck ? JCS_YCCK : JCS_CMYK);
        cinfo.write_Adobe_marker = layout.adobeMarker ? TRUE : FALSE;
    }
    // Full-resolution chroma: the decoder's smoothing then never mixes neighbouring colours.
    for (int c = 0; c < cinfo.num_components; ++c) {
        // Set after jpeg_set_defaults and jpeg_set_colorspace, because both of those reset the
        // components' sampling factors.
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    if (layout.progressive) {
        // Installs libjpeg's standard progressive script; a positive scanCount replaces it below.
        jpeg_simple_progression(&cinfo);
    }
    // The script is built even when it goes unused. It must stay alive until jpeg_finish_compress,
    // because cinfo.scan_info points into it.
    const std::vector<jpeg_scan_info> script =
        singleBandScript(layout.components, layout.scanCount);
    if (layout.scanCount > 0) {
        cinfo.scan_info = script.data();
        cinfo.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    // Each input row is width × components bytes of samples; for the RGB halves that is 32 × 3 =
    // 96 bytes.
    const auto stride = static_cast<std::size_t>(layout.width * layout.components);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(layout.samples.data() + cinfo.next_scanline * stride);
        // One scanline per call. next_scanline advances after each call, which moves the row
        // pointer on by one stride.
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    std::free(out);
    return bytes;
}

Bytes rgbSamples(const editor::Bitmap& picture) {
    // Each pixel gives three bytes, R, G, B, with alpha dropped; for example, 0xFF123456 gives
    // 0x12, 0x34, 0x56.
    Bytes samples;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const auto p = picture.row(y)[x];
            samples.insert(samples.end(),
                           {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                            static_cast<std::uint8_t>(p)});
        }
    }
    return samples;
}

namespace {

void putLe(QByteArray& bytes, std::uint32_t value, int size) {
    // Writes little-endian, lowest byte first: 40 with size 4 gives 0x28, 0, 0, 0, and size 2
    // keeps only the low 16 bits.
    for (int i = 0; i < size; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

QByteArray bmpFile(int width, int height, int bitsPerPixel, int compression,
                   const std::vector<std::uint32_t>& palette, const Bytes& pixels) {
    // The offset is 14 bytes of file header, 40 of info header and four per palette entry; with a
    // two-colour palette the pixels start at 62.
    const auto offset = static_cast<std::uint32_t>(14 + 40 + 4 * palette.size());
    QByteArray bytes("BM");
    putLe(bytes, offset + static_cast<std::uint32_t>(pixels.size()), 4);
    putLe(bytes, 0, 4);
    putLe(bytes, offset, 4);
    putLe(bytes, 40, 4);
    putLe(bytes, static_cast<std::uint32_t>(width), 4);
    // A negative height survives the cast as two's complement, which is how a BMP marks rows
    // stored top-down.
    putLe(bytes, static_cast<std::uint32_t>(height), 4);
    putLe(bytes, 1, 2);
    putLe(bytes, static_cast<std::uint32_t>(bitsPerPixel), 2);
    putLe(bytes, static_cast<std::uint32_t>(compression), 4);
    putLe(bytes, static_cast<std::uint32_t>(pixels.size()), 4);
    putLe(bytes, 2835, 4);
    putLe(bytes, 2835, 4);
    putLe(bytes, static_cast<std::uint32_t>(palette.size()), 4);
    putLe(bytes, 0, 4);
    for (const std::uint32_t rgb : palette) {
        putLe(bytes, rgb, 4); // stored as B, G, R, 0
    }
    bytes.append(reinterpret_cast<const char*>(pixels.data()),
                 static_cast<qsizetype>(pixels.size()));
    return bytes;
}

namespace {

// LZW with literal codes only: a clear code before every second pixel keeps the code width at
// three bits, which every decoder must accept.
Bytes literalLzw(const Bytes& indices) {
    // With a minimum code size of 2, codes 0 to 3 are the literal indices, so every index must be
    // below 4.
    constexpr unsigned clear = 4;
    constexpr unsigned end = 5;
    Bytes out;
    unsigned accumulator = 0;
    int bits = 0;
    // Packs 3-bit codes least significant bit first. Three codes fill nine bits: one byte goes out
    // and one bit waits for the next code.
    auto put = [&](unsigned code) {
        accumulator |= code << bits;
        bits += 3;
        while (bits >= 8) {
            out.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    };
    // For the 15 reference indices this writes 8 clear codes, 15 literals and one end code: 24
    // codes, 72 bits, exactly nine bytes with no remainder.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) {
            put(clear);
        }
        put(indices[i]);
    }
    put(end);
    // Flushes a final partial byte, whose unused high bits are zero.
    if (bits > 0) {
        out.push_back(static_cast<std::uint8_t>(accumulator & 0xFF));
    }
    return out;
}

} // namespace

QByteArray gifFile(int width, int height, const std::vector<std::uint32_t>& palette,
                   const Bytes& indices, int transparentIndex) {
    QByteArray bytes("GIF89a");
    putLe(bytes, static_cast<std::uint32_t>(width), 2);
    putLe(bytes, static_cast<std::uint32_t>(height), 2);
    bytes.append(static_cast<char>(0xF1)); // global colour table of 4 entries
    bytes.append('\0');
    bytes.append('\0');
    // The global table always has four entries. Missing palette entries are filled with black, and
    // any beyond four are dropped.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint32_t rgb = i < palette.size() ? palette[i] : 0;
        bytes.append(static_cast<char>(rgb >> 16));
        bytes.append(static_cast<char>(rgb >> 8));
        bytes.append(static_cast<char>(rgb));
    }
    if (transparentIndex >= 0) {
        bytes.append("\x21\xF9\x04\x01\x00\x00", 6);
        bytes.append(static_cast<char>(transparentIndex));
        bytes.append('\0');
    }
    // Image descriptor at position 0, 0 with the full size and a zero flags byte, so no local
    // colour table and no interlacing.
    bytes.append(',');
    putLe(bytes, 0, 4);
    putLe(bytes, static_cast<std::uint32_t>(width), 2);
    putLe(bytes, static_cast<std::uint32_t>(height), 2);
    bytes.append('\0');
    bytes.append('\x02'); // minimum code size
    const Bytes data = literalLzw(indices);
    // Data goes out in sub-blocks of at most 255 bytes, each preceded by its length. A zero-length
    // block then ends the data, and ';' ends the file.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - at);
        bytes.append(static_cast<char>(length));
        bytes.append(reinterpret_cast<const char*>(data.data() + at),
                     static_cast<qsizetype>(length));
    }
    bytes.append('\0');
    bytes.append(';');
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // An ASSERT_* in a void helper returns only from writeFile, so the calling test carries on
    // after the failure is recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void poisonHeap() {
    // Taking many blocks first uses up the free memory the allocator holds, whatever earlier code
    // left there; all of it then holds the sentinel. The blocks stay below the threshold for pages
    // of their own, and the heap is never trimmed, so no fresh zeroed memory replaces them.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    // Holds 128 blocks each of 4, 16 and 64 KiB, 10.5 MiB in all. All are taken before any is
    // freed, so no block reuses another's memory.
    std::vector<std::pair<std::uint32_t*, std::size_t>> blocks;
    for (const std::size_t words : {1024u, 4096u, 16384u}) {
        for (int i = 0; i < 128; ++i) {
            auto* block = static_cast<std::uint32_t*>(std::malloc(words * 4));
            std::fill_n(block, words, kSentinel);
            asm volatile("" : : "r"(block) : "memory"); // the stores must happen before the free
            blocks.emplace_back(block, words);
        }
    }
    for (const auto& block : blocks) {
        std::free(block.first);
    }
}

testing::AssertionResult noSentinelPixel(const editor::Bitmap& picture) {
    // Counts exact matches with the sentinel, alpha byte included, across every row.
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        count += static_cast<int>(std::count(picture.row(y), picture.row(y) + picture.width(),
                                             editor::Bitmap::Pixel{kSentinel}));
    }
    if (count == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << count << " pixels hold memory the decoder never wrote";
}

} // namespace fixtures
