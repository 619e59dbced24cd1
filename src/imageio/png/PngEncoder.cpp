#include "PngEncoder.h"

#include "errors/UserFacingError.h"

#include <png.h>

#include <bit>
#include <csetjmp>

namespace imageio {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the bitmap's 0xFFRRGGBB words are BGRX bytes only on little-endian hosts");

constexpr int kLevel = 2;
constexpr std::size_t kChunkSize = std::size_t{1} << 16; // bytes of compressed data per IDAT

void writeToSink(png_structp png, png_bytep data, std::size_t length) {
    if (!static_cast<FileSink*>(png_get_io_ptr(png))->write(data, length)) {
        png_error(png, "write failed");
    }
}

void flushNothing(png_structp) {}

[[noreturn]] void failPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The only function that sets libpng's jump target; it holds no object with a destructor, so
// a jump out of the library skips nothing. Returns false when libpng reported an error.
bool encodeInto(png_structp png, png_infop info, const editor::Bitmap& picture) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()),
                 static_cast<png_uint_32>(picture.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, kLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_buffer_size(png, kChunkSize);
    png_write_info(png, info);
    // The bitmap's own words go in unconverted: libpng drops the fourth byte and swaps to RGB.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < picture.height(); ++y) {
        // libpng only reads the rows it is given.
        png_write_row(png, reinterpret_cast<png_const_bytep>(picture.row(y)));
    }
    png_write_end(png, info);
    return true;
}

class WriteGuard {
public:
    WriteGuard(png_structp& png, png_infop& info) : png_(png), info_(info) {}
    ~WriteGuard() { png_destroy_write_struct(&png_, &info_); }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    png_structp& png_;
    png_infop& info_;
};

} // namespace

bool writePng(const editor::Bitmap& picture, FileSink& sink) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const WriteGuard guard(png, info);
    if (info == nullptr) {
        throw errors::UserFacingError(QStringLiteral("PNG-Datei kann nicht erzeugt werden"));
    }
    png_set_write_fn(png, &sink, writeToSink, flushNothing);
    if (!encodeInto(png, info, picture)) {
        if (sink.failed()) {
            return false;
        }
        throw errors::UserFacingError(QStringLiteral("PNG-Datei kann nicht erzeugt werden"));
    }
    return sink.flush();
}

} // namespace imageio
