#include "JpegEncoder.h"

#include "JpegDestination.h"
#include "JpegErrors.h"
#include "errors/UserFacingError.h"

#include <bit>

namespace imageio {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the bitmap's 0xFFRRGGBB words are BGRX bytes only on little-endian hosts");

constexpr int kQuality = 90;

struct Encoder {
    explicit Encoder(FileSink& sink) : destination(sink) {}

    jpeg_compress_struct cinfo{};
    JpegErrors errors;
    JpegDestination destination;
};

// The only function that sets libjpeg's jump target; it holds no object with a destructor.
// Returns false when libjpeg reported an error.
bool encodeInto(Encoder& encoder, const editor::Bitmap& picture) {
    jpeg_compress_struct& cinfo = encoder.cinfo;
    if (setjmp(encoder.errors.jump)) {
        return false;
    }
    jpeg_create_compress(&cinfo);
    encoder.destination.attach(cinfo);
    cinfo.image_width = static_cast<JDIMENSION>(picture.width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.height());
    // The bitmap's own words go in unconverted; the file still gets three YCbCr components.
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg only reads the rows it is given.
        auto* row = reinterpret_cast<JSAMPROW>(
            const_cast<editor::Bitmap::Pixel*>(picture.row(static_cast<int>(cinfo.next_scanline))));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    return true;
}

class CompressGuard {
public:
    explicit CompressGuard(jpeg_compress_struct& cinfo) : cinfo_(cinfo) {}
    ~CompressGuard() { jpeg_destroy_compress(&cinfo_); }
    CompressGuard(const CompressGuard&) = delete;
    CompressGuard& operator=(const CompressGuard&) = delete;

private:
    jpeg_compress_struct& cinfo_;
};

} // namespace

bool encodeJpeg(const editor::Bitmap& picture, FileSink& sink) {
    Encoder encoder(sink);
    encoder.errors.install(encoder.cinfo, &encoder);
    const CompressGuard guard(encoder.cinfo);
    if (encodeInto(encoder, picture)) {
        return true;
    }
    if (sink.failed()) {
        return false;
    }
    throw errors::UserFacingError(encoder.errors.message());
}

} // namespace imageio
