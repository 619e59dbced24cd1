#pragma once

#include "Color.h"
#include "Geometry.h"
#include "UnfilledAllocator.h"
#include "WrittenTiles.h"

#include <cstdint>
#include <vector>

namespace editor {

// The raster surface. Pixels are stored as 0xFFRRGGBB words, row after row without padding,
// so the display can show the buffer as it is; the API speaks Rgb (0x00BBGGRR). Every way
// of writing marks the tiles it may change; the const accessors read without marking.
class Bitmap {
public:
    using Pixel = std::uint32_t;

    Bitmap() = default;
    Bitmap(int width, int height, Rgb fill = white);
    // Pixels left as the memory holds them, for a writer (a decoder) that sets every one
    // before any is read; spares clearing a picture that is overwritten at once.
    static Bitmap unfilled(int width, int height);
    Bitmap(const Bitmap&) = default;
    // On failure nothing changes.
    Bitmap& operator=(const Bitmap& other);
    // The source is left 0 x 0.
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Keep the common top-left pixels; new pixels take the brush colour. Negative sizes throw
    // std::invalid_argument; a size whose pixel count overflows throws std::length_error.
    void setWidth(int width);
    void setHeight(int height);
    void setSize(int width, int height);
    // Keeps the top `height` rows where they lie: nothing is copied, and the memory of the
    // rows dropped stays with the bitmap. For a decoder that needed a little room past the
    // picture while writing it. Throws std::invalid_argument outside 0..height().
    void dropRowsBelow(int height);

    Rgb pixel(int x, int y) const;      // black outside
    void setPixel(int x, int y, Rgb c); // ignored outside

    Rgb brushColor() const { return brush_; }
    void setBrushColor(Rgb c) { brush_ = c; }
    void fillRect(Rect r); // with the brush colour, clipped

    // Copies Source of src onto Dest (equal sizes); mirrored sides flip the copy, src may be
    // *this and overlap, parts outside either bitmap are skipped.
    void copyRect(Rect dest, const Bitmap& src, Rect source);

    // Takes src's size and pixels, keeping this bitmap's brush. On failure nothing changes.
    void copyFrom(const Bitmap& src);

    const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* data() const { return pixels_.data(); }
    // For writing: row y, `count` whole rows from y on, `count` pixels from (x, y), or all.
    Pixel* row(int y) { return rows(y, 1); }
    Pixel* rows(int y, int count) {
        written_.mark({0, y}, {width_, count});
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    Pixel* span(int x, int y, int count) {
        written_.mark({x, y}, {count, 1});
        return pixels_.data() + static_cast<std::size_t>(y) * width_ + x;
    }
    Pixel* data() {
        written_.markAll();
        return pixels_.data();
    }

    const WrittenTiles& writtenTiles() const { return written_; }
    std::uint64_t forgetWrites() { return written_.forget(); }

    static Pixel toPixel(Rgb c) { return opaque(c).word; }
    static Rgb toColor(Pixel p) { return rgbOf(Argb{p}); }

    friend bool operator==(const Bitmap& a, const Bitmap& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
    }

private:
    void reshape(int width, int height);

    int width_ = 0;
    int height_ = 0;
    Rgb brush_ = white;
    std::vector<Pixel, UnfilledAllocator<Pixel>> pixels_;
    WrittenTiles written_;
};

} // namespace editor
