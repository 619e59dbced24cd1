/*
 * Peeks at a Windows bitmap's headers without consuming them and derives the width, the row count,
 * whether rows are run-length coded, and where uncompressed rows end. Both the 12-byte OS/2 core
 * header (16-bit sizes) and headers of 40 bytes or more are read. Small helpers decode
 * little-endian fields and add up headers, separate masks and palette, so the rows never start
 * inside them.
 */
#include "BmpLayout.h"

#include <QByteArray>

#include <algorithm>
#include <cstdlib>

namespace imageio {

namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr quint32 kCoreHeaderSize = 12; // OS/2: 16-bit sizes, three-byte palette entries
constexpr quint32 kInfoHeaderSize = 40;
enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

// Builds the value from the last byte back to the first, so bytes 36 00 00 00 give 54; the caller
// keeps at + size within bytes.
quint32 le(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<quint8>(bytes[at + i]);
    }
    return value;
}

// Colour masks that follow a plain 40-byte header instead of living inside a longer one.
qint64 separateMaskBytes(quint32 headerSize, quint32 compression) {
    if (headerSize != kInfoHeaderSize) {
        return 0;
    }
    // Three 4-byte masks for BitFields, four for AlphaBitFields; longer headers carry them inside.
    return compression == BitFields ? 12 : compression == AlphaBitFields ? 16 : 0;
}

qint64 paletteBytes(quint32 bitsPerPixel, quint32 colorsUsed, bool core) {
    if (bitsPerPixel > 8) {
        return 0;
    }
    // Zero means a full palette: 8 bits gives 256 entries, 1024 bytes with 4-byte entries or 768
    // with core ones.
    const qint64 colors = colorsUsed != 0 ? colorsUsed : qint64{1} << bitsPerPixel;
    return colors * (core ? 3 : 4);
}

// Where Qt's reader starts the rows: at the declared offset, but never inside the headers.
qint64 rowsStart(const QByteArray& h, quint32 headerSize, quint32 bits, quint32 compression) {
    const bool core = headerSize == kCoreHeaderSize;
    const qint64 headersEnd = kFileHeaderSize + headerSize +
                              separateMaskBytes(headerSize, compression) +
                              paletteBytes(bits, core ? 0 : le(h, 46, 4), core);
    // With a 40-byte header at 8 bits and no colour count, headers end at 14 + 40 + 1024 = 1078,
    // so a declared offset of 54 is raised to 1078.
    return std::max<qint64>(le(h, 10, 4), headersEnd);
}

} // namespace

std::optional<BmpLayout> peekBmpLayout(QIODevice& device) {
    // Peeks 54 bytes, enough for every field read below, and leaves the device's position alone.
    const QByteArray h = device.peek(kFileHeaderSize + kInfoHeaderSize);
    // A core header needs only 26 bytes.
    if (h.size() < kFileHeaderSize + kCoreHeaderSize || !h.startsWith("BM")) {
        return std::nullopt;
    }
    const quint32 headerSize = le(h, 14, 4);
    const bool core = headerSize == kCoreHeaderSize;
    // Other headers must be at least 40 bytes and fully present, since the colour count is read at
    // offset 46.
    if (!core && (headerSize < kInfoHeaderSize || h.size() < kFileHeaderSize + kInfoHeaderSize)) {
        return std::nullopt;
    }
    BmpLayout layout;
    // The casts sign-extend the fields.
    layout.width = core ? static_cast<qint16>(le(h, 18, 2)) : static_cast<qint32>(le(h, 18, 4));
    // A negative height marks top-down rows; the absolute value counts rows either way.
    layout.height = std::abs(core ? qint64{static_cast<qint16>(le(h, 20, 2))}
                                  : qint64{static_cast<qint32>(le(h, 22, 4))});
    const quint32 bits = le(h, core ? 24 : 28, 2);
    const quint32 compression = core ? Rgb : le(h, 30, 4);
    layout.runLength = compression == Rle8 || compression == Rle4;
    // Rows are padded to whole 4-byte words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 * 4 =
    // 12 bytes.
    const qint64 stride = (layout.width * bits + 31) / 32 * 4;
    layout.rowsEnd = rowsStart(h, headerSize, bits, compression) + stride * layout.height;
    return layout;
}

} // namespace imageio
