#pragma once

#include <QIODevice>

#include <optional>

namespace imageio {

// What a Windows bitmap's headers declare about its pixel data.
struct BmpLayout {
    qint64 width = 0;
    qint64 height = 0;      // rows, whichever way they are stored
    bool runLength = false; // RLE4/RLE8: rows of any length, and pixels they may skip
    qint64 rowsEnd = 0;     // uncompressed only: bytes from the file's start to its last row's end
};

// Reads the headers at the device's position without consuming them. Empty when they are cut
// short or of a kind it does not know; Qt's reader then judges the file alone.
std::optional<BmpLayout> peekBmpLayout(QIODevice& device);

} // namespace imageio
