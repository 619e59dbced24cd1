// libFuzzer target: the JPEG decoder on arbitrary bytes.
#include "DecoderFuzzing.h"
#include "imageio/jpeg/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzDecoder(data, size, [](QIODevice& device) { imageio::decodeJpeg(device); });
}
