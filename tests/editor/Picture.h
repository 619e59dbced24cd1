#pragma once

#include "editor/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Small bitmaps written as pictures: one character per pixel, rows top to bottom. '.' is white,
// '#' black, and every letter stands for a colour of its own.
namespace picture {

using Rows = std::vector<std::string>;

editor::Color colorOf(char c);
editor::Bitmap make(const Rows& rows);

// Passes when bitmap has exactly the size and colours drawn; on failure prints both pictures
// and the first differing pixel with its colours.
::testing::AssertionResult shows(const editor::Bitmap& bitmap, const Rows& rows);

} // namespace picture
