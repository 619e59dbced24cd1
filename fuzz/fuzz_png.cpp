// libFuzzer target: the PNG decoders on arbitrary bytes. The fast decode goes first, as loading
// does; whatever it decodes, libpng must decode to the same pixels.
#include "DecoderFuzzing.h"
#include "imageio/png/CommonPngDecoder.h"
#include "imageio/png/LibpngDecoder.h"

#include <cstdlib>
#include <optional>

namespace {

void decodeBothWays(QIODevice& device) {
    const std::optional<editor::Bitmap> fast = imageio::decodeCommonPng(device);
    device.seek(0);
    if (!fast) {
        imageio::decodePngWithLibpng(device);
        return;
    }
    try {
        if (imageio::decodePngWithLibpng(device) == *fast) {
            return;
        }
    } catch (const errors::UserFacingError&) {
    }
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzDecoder(data, size, decodeBothWays);
}
