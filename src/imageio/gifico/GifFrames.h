#pragma once

#include <QIODevice>

namespace imageio {

// Whether the data holds a GIF's first picture up to the end of its pixel codes. Qt's reader
// hands back a frame cut short as if it were whole. Reads ahead and puts the device back where it
// was; false for anything that is not a GIF.
bool firstGifFrameIsWhole(QIODevice& device);

} // namespace imageio
