// libFuzzer target: the BMP, GIF, ICO and TIFF readers on arbitrary bytes (the first byte picks
// the kind) must return a picture or throw PlatformError, and never crash or hang.
#include "imageio/PlatformError.h"
#include "imageio/QtDecoder.h"

#include <QBuffer>

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    constexpr std::array kinds{imageio::QtPictureKind::Bmp, imageio::QtPictureKind::Gif,
                               imageio::QtPictureKind::Ico, imageio::QtPictureKind::Tiff};
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1),
                                               static_cast<qsizetype>(size - 1));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    try {
        imageio::decodeWithQt(device, kinds[data[0] % kinds.size()]);
    } catch (const imageio::PlatformError&) {
    }
    return 0;
}
