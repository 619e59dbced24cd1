/*
 * Reads a PNG's chunk framing from the device. next() takes the eight bytes of length and type;
 * then readData() or skipData() takes the data and the CRC after it. One of them must run before
 * next() is called again. The CRC is begun over the type in next() and carried on over the data in
 * crc_.
 */
#include "PngChunkReader.h"

#include <QtEndian>

#include <libdeflate.h>

#include <algorithm>

namespace imageio {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool PngChunkReader::signature() {
    std::uint8_t bytes[8];
    return read(bytes, 8) && std::equal(bytes, bytes + 8, kSignature);
}

bool PngChunkReader::next() {
    std::uint8_t bytes[8];
    // The type bytes must all be ASCII letters, as a chunk type's are, or the stream is taken as
    // broken.
    if (!read(bytes, 8) || !std::all_of(bytes + 4, bytes + 8, isLetter)) {
        return false;
    }
    length_ = qFromBigEndian<quint32>(bytes);
    type_ = qFromBigEndian<quint32>(bytes + 4);
    crc_ = libdeflate_crc32(0, bytes + 4, 4);
    // The fields are stored even when the length is refused, but the caller stops on false.
    return length_ <= kLongestPngChunk;
}

bool PngChunkReader::readData(std::uint8_t* into) {
    if (!read(into, length_)) {
        return false;
    }
    crc_ = libdeflate_crc32(crc_, into, length_);
    return crcMatches();
}

bool PngChunkReader::skipData() {
    std::uint8_t piece[65536];
    for (std::size_t left = length_; left > 0;) {
        const std::size_t step = std::min(left, sizeof piece);
        if (!read(piece, step)) {
            return false;
        }
        crc_ = libdeflate_crc32(crc_, piece, step);
        left -= step;
    }
    return crcMatches();
}

bool PngChunkReader::read(void* into, std::size_t count) {
    // A count of zero succeeds without touching the device, so an empty chunk's data passes
    // straight on to its CRC.
    return count == 0 || device_.read(static_cast<char*>(into), qint64(count)) == qint64(count);
}

bool PngChunkReader::crcMatches() {
    std::uint8_t stored[4];
    return read(stored, 4) && qFromBigEndian<quint32>(stored) == crc_;
}

} // namespace imageio
