#pragma once

#include <QIODevice>

namespace imageio {

// Refuses an icon file that embeds a PNG larger than the size limit, from the PNG's own header:
// the directory's sizes say nothing about it, and Qt's reader would decode it whole first.
// Reads ahead and puts the device back where it was; anything that is no icon passes.
void requireIconPicturesWithinLimit(QIODevice& device);

} // namespace imageio
