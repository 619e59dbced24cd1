#include "LibpngDecoder.h"

#include "editor/raster/SizeLimit.h"
#include "errors/UserFacingError.h"
#include "imageio/common/PictureSize.h"
#include "imageio/common/RgbRow.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <vector>

namespace imageio {

namespace {

static_assert(std::endian::native == std::endian::little,
              "BGRA output bytes are the bitmap's 0xFFRRGGBB words only on little-endian hosts");

void readFromDevice(png_structp png, png_bytep data, std::size_t length) {
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length)) {
        png_error(png, "file ends early");
    }
}

[[noreturn]] void failPng(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

bool hasTransparency(png_structp png, png_infop info) {
    return (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 ||
           png_get_valid(png, info, PNG_INFO_tRNS) != 0;
}

// Every colour type comes out as 8-bit samples: RGB, or with straight alpha as BGRA, the
// bitmap's word layout.
void requestEightBitRgb(png_structp png) {
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
}

void requestBgra(png_structp png) {
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

// Only the chunks that make the pixels are read; text, colour profiles and the rest are passed
// over with their checksums checked, so no number of compressed text chunks costs more than
// reading their bytes. The image data's own checksum is left to the chunks' CRCs.
void readOnlyPixelChunks(png_structp png) {
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
}

// Opaque rows come as RGB into a row of their own and are widened here, faster than libpng
// adds a filler; interlaced and transparent ones come as BGRA straight into the bitmap.
void readRows(png_structp png, int passes, bool viaRgb, editor::Bitmap& picture, png_bytep rgbRow) {
    const auto width = static_cast<std::size_t>(picture.width());
    editor::Bitmap::Pixel* const pixels = picture.data();
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < picture.height(); ++y) {
            editor::Bitmap::Pixel* out = pixels + static_cast<std::size_t>(y) * width;
            if (!viaRgb) {
                png_read_row(png, reinterpret_cast<png_bytep>(out), nullptr);
                continue;
            }
            png_read_row(png, rgbRow, nullptr);
            widenRgbRow(rgbRow, out, picture.width());
        }
    }
}

// The only function that sets libpng's jump target; it holds no object with a destructor, so
// a jump out of the library skips nothing. Returns false when libpng reported an error.
bool decodeInto(png_structp png, png_infop info, editor::Bitmap& picture, png_bytep rgbRow) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    requirePictureSize(width, height);
    const bool transparent = hasTransparency(png, info);
    requestEightBitRgb(png);
    const int passes = png_set_interlace_handling(png);
    const bool viaRgb = passes == 1 && !transparent;
    if (!viaRgb) {
        requestBgra(png);
    }
    png_read_update_info(png, info);
    picture = editor::Bitmap::unfilled(static_cast<int>(width), static_cast<int>(height));
    readRows(png, passes, viaRgb, picture, rgbRow);
    return true;
}

class ReadGuard {
public:
    ReadGuard(png_structp& png, png_infop& info) : png_(png), info_(info) {}
    ~ReadGuard() { png_destroy_read_struct(&png_, &info_, nullptr); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

private:
    png_structp& png_;
    png_infop& info_;
};

} // namespace

editor::Bitmap decodePngWithLibpng(QIODevice& device) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const ReadGuard guard(png, info);
    if (info == nullptr) {
        throw errors::UserFacingError(QStringLiteral("PNG-Decoder kann nicht angelegt werden"));
    }
    png_set_read_fn(png, &device, readFromDevice);
    readOnlyPixelChunks(png);
    std::vector<png_byte> rgbRow(static_cast<std::size_t>(editor::kMaxSide) * 3);
    editor::Bitmap picture;
    if (!decodeInto(png, info, picture, rgbRow.data())) {
        throw errors::UserFacingError(QStringLiteral("PNG-Bild ist ungültig"));
    }
    return picture;
}

} // namespace imageio
