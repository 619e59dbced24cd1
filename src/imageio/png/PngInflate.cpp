#include "PngInflate.h"

#include <libdeflate.h>

#include <memory>

namespace imageio {

namespace {

struct FreeDecompressor {
    void operator()(libdeflate_decompressor* decompressor) const {
        libdeflate_free_decompressor(decompressor);
    }
};

// libdeflate reaches back the full 32 KiB whatever the header says; zlib keeps only the window
// declared, so a smaller one holds every distance only while the data fits into it.
bool windowHoldsTheData(std::uint8_t header, std::size_t size) {
    const int windowBits = (header >> 4) + 8;
    return windowBits == 15 || (windowBits < 15 && size <= (std::size_t{1} << windowBits));
}

} // namespace

bool inflateWhole(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                  std::size_t size) {
    if (streamSize < 2 || !windowHoldsTheData(stream[0], size)) {
        return false;
    }
    const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor != nullptr &&
           libdeflate_zlib_decompress(decompressor.get(), stream, streamSize, out, size, nullptr) ==
               LIBDEFLATE_SUCCESS;
}

} // namespace imageio
