// libFuzzer target: the PNG decoder on arbitrary bytes must return a picture or throw
// PlatformError, and never crash, hang or read out of bounds.
#include "imageio/PlatformError.h"
#include "imageio/PngDecoder.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    try {
        imageio::decodePng(device);
    } catch (const imageio::PlatformError&) {
    }
    return 0;
}
