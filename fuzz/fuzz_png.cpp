// libFuzzer target: the PNG decoder on arbitrary bytes.
#include "DecoderFuzzing.h"
#include "imageio/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzDecoder(data, size, [](QIODevice& device) { imageio::decodePng(device); });
}
