#include "GifFrames.h"

namespace imageio {

namespace {

constexpr qint64 kHeaderSize = 6 + 7; // signature and version, logical screen descriptor
constexpr char kExtension = 0x21;
constexpr char kImage = 0x2C;

int readByte(QIODevice& device) {
    char c = 0;
    return device.getChar(&c) ? static_cast<quint8>(c) : -1;
}

bool skipExactly(QIODevice& device, qint64 count) {
    return device.skip(count) == count;
}

// A colour table follows when the flags' top bit is set; its size is in the low three bits.
bool skipColorTable(QIODevice& device, int flags) {
    return (flags & 0x80) == 0 || skipExactly(device, 3 * (qint64{2} << (flags & 7)));
}

// Data sub-blocks end with one of length 0.
bool skipSubBlocks(QIODevice& device) {
    for (int length = readByte(device); length != 0; length = readByte(device)) {
        if (length < 0 || !skipExactly(device, length)) {
            return false;
        }
    }
    return true;
}

// The image descriptor's position, local colour table, code size and pixel codes.
bool skipPicture(QIODevice& device) {
    const QByteArray descriptor = device.read(9);
    return descriptor.size() == 9 && skipColorTable(device, static_cast<quint8>(descriptor[8])) &&
           readByte(device) >= 0 && skipSubBlocks(device);
}

bool walkToFirstFrameEnd(QIODevice& device) {
    const QByteArray header = device.read(kHeaderSize);
    if (header.size() != kHeaderSize || !header.startsWith("GIF") ||
        !skipColorTable(device, static_cast<quint8>(header[10]))) {
        return false;
    }
    int block = readByte(device);
    while (block == kExtension) {
        if (readByte(device) < 0 || !skipSubBlocks(device)) {
            return false;
        }
        block = readByte(device);
    }
    return block == kImage && skipPicture(device);
}

} // namespace

bool firstGifFrameIsWhole(QIODevice& device) {
    const qint64 start = device.pos();
    const bool whole = walkToFirstFrameEnd(device);
    device.seek(start);
    return whole;
}

} // namespace imageio
