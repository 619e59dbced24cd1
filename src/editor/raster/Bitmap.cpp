#include "Bitmap.h"

#include "Clip.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace editor {

namespace {

std::size_t pixelCount(int width, int height) {
    const std::size_t maxCount = std::vector<Bitmap::Pixel>().max_size();
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Bitmap: negative size");
    }
    const auto count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (count > maxCount) {
        throw std::length_error("Bitmap: too many pixels");
    }
    return static_cast<std::size_t>(count);
}

// One side of a rectangle: where it starts, how long it is, and whether it was given backwards.
struct Extent {
    std::int64_t start;
    std::int64_t length;
    bool reversed;
};

Extent extent(int from, int to) {
    if (from <= to) {
        return {from, std::int64_t{to} - from, false};
    }
    return {to, std::int64_t{from} - to, true};
}

Direction relative(const Extent& a, const Extent& b) {
    return a.reversed != b.reversed ? Direction::Reversed : Direction::Forward;
}

// Left (top) edge of the source run that feeds the clipped part of the destination.
int sourceStart(const Extent& source, const Span& span, Direction direction) {
    if (direction == Direction::Forward) {
        return static_cast<int>(source.start + span.first);
    }
    return static_cast<int>(source.start + source.length - span.first - span.length);
}

// A clipped copy, inside both bitmaps: destination column dstX + c takes source column
// srcX + c (Forward) or srcX + w - 1 - c (Reversed); rows alike.
struct Block {
    int dstX;
    int dstY;
    int srcX;
    int srcY;
    int w;
    int h;
    Direction across;
    Direction down;
};

// Rows run bottom-up when the destination lies below an overlapping source on the same bitmap,
// so every source row is read before it is overwritten; memmove covers overlap within a row.
void copyBlock(Bitmap& dst, const Bitmap& src, const Block& b) {
    const bool bottomUp = &dst == &src && b.dstY > b.srcY;
    for (int k = 0; k < b.h; ++k) {
        const int j = bottomUp ? b.h - 1 - k : k;
        const int sj = b.down == Direction::Forward ? j : b.h - 1 - j;
        const Bitmap::Pixel* in = src.row(b.srcY + sj) + b.srcX;
        Bitmap::Pixel* out = dst.span(b.dstX, b.dstY + j, b.w);
        if (b.across == Direction::Forward) {
            std::memmove(out, in, static_cast<std::size_t>(b.w) * sizeof(Bitmap::Pixel));
        } else {
            std::reverse_copy(in, in + b.w, out);
        }
    }
}

} // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(pixelCount(width, height), toPixel(fill)),
      written_(width, height) {}

Bitmap Bitmap::unfilled(int width, int height) {
    Bitmap picture;
    picture.pixels_.resize(pixelCount(width, height));
    picture.width_ = width;
    picture.height_ = height;
    picture.written_ = WrittenTiles(width, height);
    return picture;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)),
      brush_(other.brush_), pixels_(std::exchange(other.pixels_, {})),
      written_(std::exchange(other.written_, {})) {}

// Copied whole before anything changes: member by member, a failing pixel copy would leave the
// new size over the old pixels.
Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) {
        *this = Bitmap(other);
    }
    return *this;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    if (this != &other) {
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        brush_ = other.brush_;
        pixels_ = std::exchange(other.pixels_, {});
        written_ = std::exchange(other.written_, {});
    }
    return *this;
}

void Bitmap::setWidth(int width) {
    reshape(width, height_);
}

void Bitmap::setHeight(int height) {
    reshape(width_, height);
}

void Bitmap::setSize(int width, int height) {
    reshape(width, height);
}

void Bitmap::dropRowsBelow(int height) {
    if (height < 0 || height > height_) {
        throw std::invalid_argument("Bitmap::dropRowsBelow: height out of range");
    }
    WrittenTiles written(width_, height);
    pixels_.resize(pixelCount(width_, height));
    height_ = height;
    written_ = std::move(written);
}

// Rearranges the rows inside the buffer, then gives back what a smaller bitmap no longer
// needs. Only the allocations before the first change can throw, and they leave the bitmap as
// it was; giving memory back fails quietly.
void Bitmap::reshape(int width, int height) {
    const std::size_t count = pixelCount(width, height);
    if (width == width_ && height == height_) {
        return;
    }
    WrittenTiles written(width, height);
    const Pixel brush = toPixel(brush_);
    if (count > pixels_.capacity()) {
        pixels_.reserve(count); // exactly, where resize alone might double
    }
    const std::size_t oldCount = pixels_.size();
    pixels_.resize(std::max(count, oldCount), brush);
    const int keptWidth = std::min(width_, width);
    const int keptRows = std::min(height_, height);
    if (width < width_) {
        for (int y = 0; y < keptRows; ++y) {
            std::memmove(&pixels_[std::size_t(y) * width], &pixels_[std::size_t(y) * width_],
                         std::size_t(keptWidth) * sizeof(Pixel));
        }
    } else if (width > width_) {
        for (int y = keptRows - 1; y >= 0; --y) {
            Pixel* out = &pixels_[std::size_t(y) * width];
            std::memmove(out, &pixels_[std::size_t(y) * width_],
                         std::size_t(keptWidth) * sizeof(Pixel));
            std::fill(out + keptWidth, out + width, brush);
        }
    }
    // What the resize appended is brush already, so a new bitmap is filled once.
    const std::size_t keptEnd = std::size_t(keptRows) * width;
    if (keptEnd < std::min(count, oldCount)) {
        std::fill(pixels_.begin() + std::ptrdiff_t(keptEnd),
                  pixels_.begin() + std::ptrdiff_t(std::min(count, oldCount)), brush);
    }
    pixels_.resize(count);
    pixels_.shrink_to_fit();
    width_ = width;
    height_ = height;
    written_ = std::move(written);
}

Color Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return black;
    }
    return toColor(row(y)[x]);
}

void Bitmap::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    *span(x, y, 1) = toPixel(c);
}

void Bitmap::fillRect(Rect r) {
    const Extent across = extent(r.left, r.right);
    const Extent down = extent(r.top, r.bottom);
    const Span cols = clipSpan(across.start, 0, across.length, width_, width_, Direction::Forward);
    const Span rows = clipSpan(down.start, 0, down.length, height_, height_, Direction::Forward);
    if (cols.empty() || rows.empty()) {
        return;
    }
    const int x = static_cast<int>(across.start + cols.first);
    const int y = static_cast<int>(down.start + rows.first);
    for (int j = 0; j < rows.length; ++j) {
        std::fill_n(span(x, y + j, cols.length), cols.length, toPixel(brush_));
    }
}

void Bitmap::copyRect(Rect dest, const Bitmap& src, Rect source) {
    const Extent dx = extent(dest.left, dest.right);
    const Extent dy = extent(dest.top, dest.bottom);
    const Extent sx = extent(source.left, source.right);
    const Extent sy = extent(source.top, source.bottom);
    if (dx.length != sx.length || dy.length != sy.length) {
        throw std::invalid_argument("Bitmap::copyRect: rectangles differ in size");
    }
    const Direction across = relative(dx, sx);
    const Direction down = relative(dy, sy);
    const Span cols = clipSpan(dx.start, sx.start, dx.length, width_, src.width_, across);
    const Span rows = clipSpan(dy.start, sy.start, dy.length, height_, src.height_, down);
    if (cols.empty() || rows.empty()) {
        return;
    }
    const Block block{static_cast<int>(dx.start + cols.first),
                      static_cast<int>(dy.start + rows.first),
                      sourceStart(sx, cols, across),
                      sourceStart(sy, rows, down),
                      cols.length,
                      rows.length,
                      across,
                      down};
    if (&src != this || (across == Direction::Forward && down == Direction::Forward)) {
        copyBlock(*this, src, block);
        return;
    }
    // A mirrored copy within one bitmap reads from a copy of its source, taken whole first.
    Bitmap taken(block.w, block.h);
    copyBlock(
        taken, src,
        {0, 0, block.srcX, block.srcY, block.w, block.h, Direction::Forward, Direction::Forward});
    copyBlock(*this, taken, {block.dstX, block.dstY, 0, 0, block.w, block.h, across, down});
}

void Bitmap::copyFrom(const Bitmap& src) {
    if (&src == this) {
        return;
    }
    WrittenTiles written(src.width_, src.height_);
    pixels_.assign(src.pixels_.begin(), src.pixels_.end());
    pixels_.shrink_to_fit();
    width_ = src.width_;
    height_ = src.height_;
    written_ = std::move(written);
}

} // namespace editor
