#pragma once

#include "Fixtures.h"
#include "editor/raster/Bitmap.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the load tests of every format share: the reference pictures, the files more than one
// format's tests use, the tables' rows and the fixtures that run them.
namespace fixtures {

inline constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
inline constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
extern const std::vector<std::uint32_t> kPalette;
// 5 × 3, odd width so that padded and packed rows are exercised; palette indices.
extern const Bytes kIndices;

editor::Bitmap reference();
// The reference with every green pixel (index 1) turned white: index 1 is transparent.
editor::Bitmap referenceGreenClear();
editor::Bitmap pattern(int width, int height);
// Two flat 16 × 16 halves, so chroma subsampling never mixes them.
editor::Bitmap twoHalves(std::uint32_t left, std::uint32_t right, int width = 32);
editor::Bitmap onePattern();
editor::Bitmap grayReference();
editor::Bitmap transparentCornerExpected();

std::vector<Bytes> indexRows(int bits);
std::vector<Bytes> rgbPngRows(const editor::Bitmap& picture, int alphaEvery = 0);
QByteArray pngRgb();
QByteArray jpegRgb(bool progressive);
QByteArray bmp1();
QByteArray viaQt(const QImage& image, const char* format);
QImage referenceImage(QImage::Format format);
QImage image64();
QByteArray cutAt(const QByteArray& bytes, double share);

// What a refusal must say: the whole text, or how it starts where a library adds the rest.
struct MessageRule {
    QString text;
    bool whole = true;
};
inline MessageRule saying(const char* text) {
    return {QString::fromUtf8(text), true};
}
inline MessageRule startingWith(const char* text) {
    return {QString::fromUtf8(text), false};
}
testing::AssertionResult follows(const QString& message, const MessageRule& rule);

// One kind of file and the pixels it loads as.
struct LoadCase {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> file;
    std::function<editor::Bitmap()> expected;
    int tolerance = 0;
};

// A kind that carries transparency and the alpha each pixel keeps for a slot, row by row.
struct AlphaCase {
    using Alphas = std::vector<std::vector<int>>;
    const char* name;
    const char* fileName;
    std::function<QByteArray()> file;
    Alphas alpha;
};

// A file the loader refuses and what it says.
struct BadCase {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> file;
    MessageRule message;
};

// A file whose data ends early, large enough that the decoder's image comes from reused heap.
struct CutShortCase {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> file;
};

// A row's name as a test name: letters and digits, anything else an underscore.
template <class Case> std::string caseName(const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        c = plain ? c : '_';
    }
    return name;
}

class Load : public testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QString put(const char* name, const QByteArray& bytes) const {
        const QString file = path(name);
        writeFile(file, bytes);
        return file;
    }

private:
    QTemporaryDir dir_;
};

class LoadKind : public Load, public testing::WithParamInterface<LoadCase> {};
class SlotTransparency : public Load, public testing::WithParamInterface<AlphaCase> {};
class BadFile : public Load, public testing::WithParamInterface<BadCase> {};
class CutShortFile : public Load, public testing::WithParamInterface<CutShortCase> {};

} // namespace fixtures
