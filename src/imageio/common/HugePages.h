#pragma once

#include "editor/raster/Bitmap.h"

#include <cstddef>

namespace imageio {

// Asks the kernel to back a large buffer about to be written for the first time with huge
// pages: a decoder's tens of mebibytes then cost a few hundred page faults, not tens of
// thousands. Only a hint; where it is not to be had nothing changes.
void preferHugePages(void* memory, std::size_t bytes);

// The same for all of a picture's rows, fresh from Bitmap::unfilled.
void preferHugePages(editor::Bitmap& picture);

} // namespace imageio
