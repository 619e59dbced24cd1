#pragma once

#include <QIODevice>

namespace imageio {

// Counts the scans of a JPEG by its markers alone, without decoding any of them, and stops
// counting beyond `limit`. Reads ahead from the device's position and puts it back.
int countJpegScans(QIODevice& device, int limit);

} // namespace imageio
