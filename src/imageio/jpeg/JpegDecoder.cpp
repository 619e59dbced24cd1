#include "JpegDecoder.h"

#include "JpegErrors.h"
#include "JpegScans.h"
#include "JpegSource.h"
#include "errors/UserFacingError.h"
#include "imageio/common/HugePages.h"
#include "imageio/common/PictureSize.h"

#include <bit>
#include <csetjmp>

namespace imageio {

namespace {

static_assert(std::endian::native == std::endian::little,
              "BGRA output bytes are the bitmap's 0xFFRRGGBB words only on little-endian hosts");

// Real progressive files have about ten scans; hundreds of scans re-walk the whole coefficient
// buffer each time and would stall the program. A device that cannot be read twice is watched
// while libjpeg reads it.
constexpr int kMaxScans = 100;

// libjpeg's ceiling for its own buffers (coefficients of a progressive picture at full size).
constexpr long kMaxLibraryMemory = 1L << 30;

struct Decoder {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors;
    jpeg_progress_mgr progress{};
    bool tooManyScans = false;
};

void watchScans(j_common_ptr common) {
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    if (cinfo->input_scan_number > kMaxScans) {
        static_cast<Decoder*>(JpegErrors::owner(common))->tooManyScans = true;
        common->err->error_exit(common);
    }
}

std::uint32_t whiteness(JSAMPLE value, bool inverted) {
    return inverted ? value : 255u - value;
}

// Adobe's encoders store CMYK inverted, which libjpeg reports as the Adobe marker.
void cmykToPixels(const JSAMPLE* cmyk, editor::Bitmap::Pixel* out, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4) {
        const std::uint32_t k = whiteness(cmyk[3], inverted);
        const std::uint32_t r = whiteness(cmyk[0], inverted) * k / 255;
        const std::uint32_t g = whiteness(cmyk[1], inverted) * k / 255;
        const std::uint32_t b = whiteness(cmyk[2], inverted) * k / 255;
        out[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

void readCmykRows(jpeg_decompress_struct& cinfo, editor::Bitmap& picture) {
    JSAMPARRAY line = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo),
                                                 JPOOL_IMAGE, cinfo.output_width * 4, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, line, 1);
        cmykToPixels(line[0], picture.row(y), picture.width(), cinfo.saw_Adobe_marker);
    }
}

void readDirectRows(jpeg_decompress_struct& cinfo, editor::Bitmap& picture) {
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row =
            reinterpret_cast<JSAMPROW>(picture.row(static_cast<int>(cinfo.output_scanline)));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
}

bool isCmyk(const jpeg_decompress_struct& cinfo) {
    return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
}

// The only function that sets libjpeg's jump target; it holds no object with a destructor, so
// a jump out of the library skips nothing. Returns false when libjpeg reported an error.
bool decodeInto(Decoder& decoder, QIODevice& device, editor::Bitmap& picture) {
    jpeg_decompress_struct& cinfo = decoder.cinfo;
    JpegSource source(device);
    if (setjmp(decoder.errors.jump)) {
        return false;
    }
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
    cinfo.progress = &decoder.progress;
    source.attach(cinfo);
    jpeg_read_header(&cinfo, TRUE);
    requirePictureSize(cinfo.image_width, cinfo.image_height);
    cinfo.out_color_space = isCmyk(cinfo) ? JCS_CMYK : JCS_EXT_BGRA;
    // libjpeg hands out every row, filling what damaged data leaves out.
    picture = editor::Bitmap::unfilled(static_cast<int>(cinfo.image_width),
                                       static_cast<int>(cinfo.image_height));
    preferHugePages(picture);
    jpeg_start_decompress(&cinfo);
    if (isCmyk(cinfo)) {
        readCmykRows(cinfo, picture);
    } else {
        readDirectRows(cinfo, picture);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

class DecompressGuard {
public:
    explicit DecompressGuard(jpeg_decompress_struct& cinfo) : cinfo_(cinfo) {}
    ~DecompressGuard() { jpeg_destroy_decompress(&cinfo_); }
    DecompressGuard(const DecompressGuard&) = delete;
    DecompressGuard& operator=(const DecompressGuard&) = delete;

private:
    jpeg_decompress_struct& cinfo_;
};

[[noreturn]] void refuseScanCount() {
    throw errors::UserFacingError(
        QStringLiteral("JPEG-Bild hat zu viele Durchgänge (über %1)").arg(kMaxScans));
}

} // namespace

editor::Bitmap decodeJpeg(QIODevice& device) {
    // Counted from the markers first: libjpeg would decode every scan before it sees the next.
    if (!device.isSequential() && countJpegScans(device, kMaxScans) > kMaxScans) {
        refuseScanCount();
    }
    Decoder decoder;
    decoder.errors.install(decoder.cinfo, &decoder);
    decoder.progress.progress_monitor = watchScans;
    const DecompressGuard guard(decoder.cinfo);
    editor::Bitmap picture;
    if (!decodeInto(decoder, device, picture)) {
        if (decoder.tooManyScans) {
            refuseScanCount();
        }
        throw errors::UserFacingError(decoder.errors.message());
    }
    return picture;
}

} // namespace imageio
