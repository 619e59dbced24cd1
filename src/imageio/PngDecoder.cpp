#include "PngDecoder.h"

#include "PictureSize.h"
#include "errors/UserFacingError.h"

#include <png.h>

#include <bit>
#include <csetjmp>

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

// Text chunks say nothing about the pixels, yet thousands of compressed ones would each be
// inflated: they are skipped unread. (libspng: SPNG_KEEP_UNKNOWN_CHUNKS off and
// spng_set_chunk_limits give the same bound.)
void ignoreTextChunks(png_structp png) {
    static constexpr png_byte kText[] = {'t', 'E',  'X', 't', '\0', 'z', 'T', 'X',
                                         't', '\0', 'i', 'T', 'X',  't', '\0'};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kText, 3);
}

// Every colour type comes out as 8-bit BGRA, which is the bitmap's word layout.
void requestBgra(png_structp png) {
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
}

// The only function that sets libpng's jump target; it holds no object with a destructor, so
// a jump out of the library skips nothing. Returns false when libpng reported an error.
bool decodeInto(png_structp png, png_infop info, editor::Bitmap& picture) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    requirePictureSize(width, height);
    requestBgra(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    picture = editor::Bitmap(static_cast<int>(width), static_cast<int>(height));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < picture.height(); ++y) {
            png_read_row(png, reinterpret_cast<png_bytep>(picture.row(y)), nullptr);
        }
    }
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

editor::Bitmap decodePng(QIODevice& device) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failPng, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const ReadGuard guard(png, info);
    if (info == nullptr) {
        throw errors::UserFacingError(QStringLiteral("PNG-Decoder kann nicht angelegt werden"));
    }
    png_set_read_fn(png, &device, readFromDevice);
    ignoreTextChunks(png);
    editor::Bitmap picture;
    if (!decodeInto(png, info, picture)) {
        throw errors::UserFacingError(QStringLiteral("PNG-Bild ist ungültig"));
    }
    return picture;
}

} // namespace imageio
