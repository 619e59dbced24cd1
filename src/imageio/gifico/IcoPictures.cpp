/*
 * Reads each icon directory entry's data offset and, where a PNG signature and IHDR sit there,
 * passes the PNG's width and height to requirePictureSize. A local guard seeks back to the start
 * however the loop ends, a throw included.
 */
#include "IcoPictures.h"

#include "imageio/common/PictureSize.h"

#include <QByteArray>

namespace imageio {

namespace {

constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;
constexpr int kEntryOffsetAt = 12;
// The PNG signature, then the IHDR chunk's length and name, then width and height.
constexpr int kPngHeaderSize = 24;
const QByteArray kPngStart = QByteArrayLiteral("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR");

quint32 littleEndian(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<quint8>(bytes[at + i]);
    }
    return value;
}

quint32 bigEndian(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<quint8>(bytes[at + i]);
    }
    return value;
}

void requireEmbeddedPngWithinLimit(QIODevice& device, qint64 start, quint32 offset) {
    // An entry whose offset cannot be sought is skipped.
    if (!device.seek(start + offset)) {
        return;
    }
    const QByteArray header = device.read(kPngHeaderSize);
    if (header.size() == kPngHeaderSize && header.startsWith(kPngStart)) {
        // Bytes 16 to 23 hold IHDR's big-endian width and height.
        requirePictureSize(bigEndian(header, 16), bigEndian(header, 20));
    }
}

} // namespace

void requireIconPicturesWithinLimit(QIODevice& device) {
    // A sequential device cannot be sought back, so it passes unchecked.
    if (device.isSequential()) {
        return;
    }
    const qint64 start = device.pos();
    const QByteArray header = device.peek(kHeaderSize);
    if (header.size() < kHeaderSize || header[0] != 0 || header[1] != 0) {
        return;
    }
    // Little-endian, at most 65535, so peek asks for no more than 6 + 65535 * 16 bytes.
    const int count = static_cast<quint8>(header[4]) | static_cast<quint8>(header[5]) << 8;
    const QByteArray entries = device.peek(kHeaderSize + qint64{count} * kEntrySize);
    struct Restore {
        QIODevice& device;
        qint64 at;
        ~Restore() { device.seek(at); }
    } restore{device, start};
    // A short file yields fewer entries than the count; only whole entries are read.
    for (qsizetype at = kHeaderSize; at + kEntrySize <= entries.size(); at += kEntrySize) {
        requireEmbeddedPngWithinLimit(device, start, littleEndian(entries, at + kEntryOffsetAt));
    }
}

} // namespace imageio
