// libFuzzer target: the BMP, GIF, ICO and TIFF readers on arbitrary bytes; the first byte picks
// the kind.
#include "DecoderFuzzing.h"
#include "imageio/qt/QtDecoder.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    constexpr std::array kinds{imageio::QtPictureKind::Bmp, imageio::QtPictureKind::Gif,
                               imageio::QtPictureKind::Ico, imageio::QtPictureKind::Tiff};
    const imageio::QtPictureKind kind = kinds[data[0] % kinds.size()];
    return fuzzDecoder(data + 1, size - 1,
                       [kind](QIODevice& device) { imageio::decodeWithQt(device, kind); });
}
