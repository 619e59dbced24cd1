#pragma once

#include <QIODevice>

#include <cstddef>
#include <cstdint>

namespace imageio {

// A chunk's length is a 31-bit number.
inline constexpr std::size_t kLongestPngChunk = 0x7FFFFFFF;

// A chunk type as the four letters read as a big-endian number.
constexpr std::uint32_t pngChunkType(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint8_t(name[3]);
}

// Reads a PNG chunk after chunk, each read checked for its full length and each chunk's data
// checked against its CRC. Every step answers false at the end of the file or at a fault.
class PngChunkReader {
public:
    explicit PngChunkReader(QIODevice& device) : device_(device) {}

    bool signature();
    // The next chunk's length and type: a 31-bit length and four letters, as libpng takes them.
    bool next();
    std::uint32_t type() const { return type_; }
    std::size_t length() const { return length_; }
    // The chunk's data into `into`, which holds length() bytes, and its CRC.
    bool readData(std::uint8_t* into);
    // Past the chunk's data, its CRC checked all the same.
    bool skipData();

private:
    bool read(void* into, std::size_t count);
    bool crcMatches();

    QIODevice& device_;
    std::size_t length_ = 0;
    std::uint32_t type_ = 0;
    std::uint32_t crc_ = 0;
};

} // namespace imageio
