/*
 * Builds BMP files of many layouts in memory and hands them to the load fixtures from
 * LoadFixture.h in four tables: kDecoded pairs each file with the picture it must load as,
 * kTransparent with the alpha values it must keep, kRefused with the message a broken file must
 * give, and kCutShort lists files whose data stops early. Each table is registered with its own
 * fixture, and caseName names the instances after each case's label.
 */
#include "LoadFixture.h"

namespace fixtures {
namespace {

// Indices as stored rows: bottom-up, padded to four bytes.
Bytes bmpIndexRows(int bits) {
    Bytes rows;
    // Rows are stored bottom-up, so the top-down index rows are walked in reverse.
    const std::vector<Bytes> top = indexRows(bits);
    for (auto row = top.rbegin(); row != top.rend(); ++row) {
        Bytes padded = *row;
        // Pads each row to a multiple of four bytes: 5 indices at 8 bits take 8 bytes.
        padded.resize((padded.size() + 3) / 4 * 4, 0);
        rows.insert(rows.end(), padded.begin(), padded.end());
    }
    return rows;
}

Bytes bmpDirectRows(int bytesPerPixel, bool bottomUp) {
    const editor::Bitmap picture = reference();
    Bytes rows;
    // bottomUp picks stored row 0 from picture row 2, as a positive height declares; the top-down
    // file stores rows in picture order.
    for (int i = 0; i < 3; ++i) {
        const int y = bottomUp ? 2 - i : i;
        for (int x = 0; x < 5; ++x) {
            const auto p = picture.row(y)[x];
            // Low byte first, so a 0xRRGGBB pixel is stored blue, green, red as BMP expects.
            rows.insert(rows.end(),
                        {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                         static_cast<std::uint8_t>(p >> 16)});
            if (bytesPerPixel == 4) {
                rows.push_back(0); // unused in a plain 32-bit bitmap, not transparency
            }
        }
        // Before each row the buffer is already a multiple of four, so padding the whole buffer
        // pads just this row: 15 bytes of 24-bit pixels become 16, while 20 bytes of 32-bit ones
        // need none.
        rows.resize((rows.size() + 3) / 4 * 4, 0);
    }
    return rows;
}

// RLE8: encoded and absolute runs; RLE4: a two-colour run alternates its nibbles.
QByteArray bmpRle8() {
    // A nonzero first byte repeats the next index that many times; 0, 3 starts an absolute run of
    // three indices padded to an even length by the trailing 0; 0, 0 ends a line and 0, 1 ends the
    // picture.
    const Bytes data{2, 2, 0, 3, 3, 0, 1, 0, 0, 0, //      bottom row: 2 2 3 0 1
                     5, 1, 0, 0,                   //      middle row: 1 1 1 1 1
                     3, 0, 2, 3, 0, 0, 0, 1};      //      top row: 0 0 0 3 3
    // The 1 here and the 2 below are BMP's compression codes for RLE8 and RLE4; uncompressed files
    // pass 0.
    return bmpFile(5, 3, 8, 1, kPalette, data);
}
QByteArray bmpRle4() {
    // Five pixels taking the nibbles 1 and 2 in turn, 1 2 1 2 1, then end of line and end of
    // picture.
    const Bytes data{5, 0x12, 0, 0, 0, 1};
    return bmpFile(5, 1, 4, 2, kPalette, data);
}

// Run-length pictures that end before their last row: the rows never coded take colour 0.
QByteArray bmpRle8EndingEarly() {
    // Index 1 fills the bottom row, then the end code leaves the two rows above at index 0.
    return bmpFile(5, 3, 8, 1, kPalette, {5, 1, 0, 0, 0, 1});
}
QByteArray bmpRle4EndingEarly() {
    // The nibbles 2, 2 fill the bottom row with index 2; the rows above stay at index 0.
    return bmpFile(5, 3, 4, 2, kPalette, {5, 0x22, 0, 0, 0, 1});
}
editor::Bitmap redAbove(std::uint32_t bottom) {
    return rgbRows({{kRed, kRed, kRed, kRed, kRed},
                    {kRed, kRed, kRed, kRed, kRed},
                    {bottom, bottom, bottom, bottom, bottom}});
}

// A 32-bit bitmap whose 108-byte header declares an alpha mask: opaque red, a transparent
// pixel, half-transparent blue.
QByteArray bmpAlphaMask() {
    QByteArray bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.append(static_cast<char>(value >> (8 * i)));
        }
    };
    const std::uint32_t pixels[] = {0xFFFF0000, 0x00123456, 0x800000FF};
    bytes.append("BM");
    // File size 134 and pixel offset 122: the 14-byte file header, the 108-byte header and three
    // 4-byte pixels.
    put(14 + 108 + 12, 4);
    put(0, 4);
    put(14 + 108, 4);
    put(108, 4); // header size
    put(3, 4);   // width
    put(1, 4);   // height
    put(1, 2);   // planes
    put(32, 2);  // bits per pixel
    put(3, 4);   // bit fields
    put(12, 4);  // image size
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // Red, green, blue and alpha masks, in the order the header keeps them.
    for (const std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) {
        put(mask, 4);
    }
    put(0x73524742, 4); // sRGB
    // Zeros for the 36 bytes of colour endpoints and 12 of gamma that complete the 108 bytes.
    bytes.append(QByteArray(36 + 12, '\0'));
    for (const std::uint32_t p : pixels) {
        // Each pixel is written low byte first, blue, green, red, alpha, matching the masks above.
        put(p, 4);
    }
    return bytes;
}

// 64 × 64 files whose pixel data ends early: large enough that the decoder's image comes from
// reused heap memory.
QByteArray bmpCutInItsRows(int bitsPerPixel) {
    const QByteArray whole =
        bmpFile(64, 64, bitsPerPixel, 0, {}, Bytes(64 * 64 * bitsPerPixel / 8, 0x40));
    return whole.left(54 + 30);
}

const LoadCase kDecoded[] = {
    {"BMP 1-bit", "a.bmp", bmp1, onePattern},
    {"BMP 4-bit", "a.bmp", [] { return bmpFile(5, 3, 4, 0, kPalette, bmpIndexRows(4)); },
     reference},
    {"BMP 8-bit", "a.Bmp", [] { return bmpFile(5, 3, 8, 0, kPalette, bmpIndexRows(8)); },
     reference},
    {"BMP 24-bit", "a.bmp", [] { return bmpFile(5, 3, 24, 0, {}, bmpDirectRows(3, true)); },
     reference},
    {"BMP 24-bit top-down", "a.bmp",
     [] { return bmpFile(5, -3, 24, 0, {}, bmpDirectRows(3, false)); }, reference},
    {"BMP 32-bit", "a.bmp", [] { return bmpFile(5, 3, 32, 0, {}, bmpDirectRows(4, true)); },
     reference},
    {"BMP 32-bit alpha mask", "a.bmp", bmpAlphaMask,
     [] {
         // The transparent pixel is expected as white and the half-transparent blue as 0x7F7FFF,
         // its zero channels raised about halfway to 255; kTransparent checks the alpha 255, 0,
         // 128 itself.
         return rgbRows({{kRed, kWhite, 0x7F7FFF}});
     }},
    {"BMP RLE8", "a.bmp", bmpRle8,
     [] {
         return rgbRows({{kRed, kRed, kRed, kWhite, kWhite},
                         {kGreen, kGreen, kGreen, kGreen, kGreen},
                         {kBlue, kBlue, kWhite, kRed, kGreen}});
     }},
    {"BMP RLE4", "a.bmp", bmpRle4,
     [] {
         return rgbRows({{kGreen, kBlue, kGreen, kBlue, kGreen}});
     }},
    {"BMP RLE8 ending early", "a.bmp", bmpRle8EndingEarly, [] { return redAbove(kGreen); }},
    {"BMP RLE4 ending early", "a.bmp", bmpRle4EndingEarly, [] { return redAbove(kBlue); }},
};
INSTANTIATE_TEST_SUITE_P(Bmp, LoadKind, testing::ValuesIn(kDecoded), caseName<LoadCase>);

const AlphaCase kTransparent[] = {
    {"BMP 32-bit alpha mask", "a.bmp", bmpAlphaMask, {{255, 0, 128}}},
};
INSTANTIATE_TEST_SUITE_P(Bmp, SlotTransparency, testing::ValuesIn(kTransparent),
                         caseName<AlphaCase>);

const BadCase kRefused[] = {
    {"PNG as BMP", "a.bmp", pngRgb, saying("Bitmap ist ungültig")},
    {"empty BMP", "a.bmp", [] { return QByteArray(); }, saying("Bitmap ist ungültig")},
    {"BMP cut in its header", "a.bmp", [] { return bmp1().left(20); },
     saying("Bitmap ist ungültig")},
    {"BMP 24-bit cut in its rows", "a.bmp", [] { return bmpCutInItsRows(24); },
     saying("Bitmap ist ungültig")},
    {"BMP 32-bit cut in its rows", "a.bmp", [] { return bmpCutInItsRows(32); },
     saying("Bitmap ist ungültig")},
    {"BMP 1-bit one byte short", "a.bmp", [] { return bmp1().left(bmp1().size() - 1); },
     saying("Bitmap ist ungültig")},
    {"BMP declaring 16384x4096 without rows", "a.bmp",
     [] { return bmpFile(16384, 4096, 24, 0, {}, Bytes(64)); }, saying("Bitmap ist ungültig")},
    {"BMP too wide", "a.bmp", [] { return bmpFile(20000, 1, 24, 0, {}, Bytes(60000)); },
     saying("Bild ist zu groß (20000x1)")},
    // Qt's reader refuses this header itself.
    {"BMP bomb", "a.bmp", [] { return bmpFile(100000, 100000, 24, 0, {}, Bytes(64)); },
     saying("Bitmap ist ungültig")},
};
INSTANTIATE_TEST_SUITE_P(Bmp, BadFile, testing::ValuesIn(kRefused), caseName<BadCase>);

const CutShortCase kCutShort[] = {
    {"BMP 24-bit", "a.bmp", [] { return bmpCutInItsRows(24); }},
    {"BMP 32-bit", "b.bmp", [] { return bmpCutInItsRows(32); }},
    {"BMP RLE8 ending after a row", "c.bmp",
     [] {
         // 64 pixels of index 1 fill exactly the first stored row, then the end-of-picture code
         // follows with no end-of-line.
         return bmpFile(64, 64, 8, 1, kPalette, {64, 1, 0, 1});
     }},
    {"BMP RLE8 without its end code", "d.bmp",
     [] {
         // One run, then no line end or picture end: the data simply stops.
         return bmpFile(64, 64, 8, 1, kPalette, {64, 1});
     }},
};
INSTANTIATE_TEST_SUITE_P(Bmp, CutShortFile, testing::ValuesIn(kCutShort), caseName<CutShortCase>);

} // namespace
} // namespace fixtures
