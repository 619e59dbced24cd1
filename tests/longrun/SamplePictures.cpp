/*
 * Makes the pictures that the long run loads: random blocks in palette colours, each saved through
 * the imageio facade and loaded back, with the loaded result kept as what a load of that file
 * gives. Two files that exist but must not load are written as well, and a path is added that is
 * never written. Because every random draw uses the engine passed in, the same seed makes the same
 * pictures in the same order.
 */
#include "SamplePictures.h"

#include "imageio/facade/PictureLoader.h"
#include "imageio/facade/PictureSaver.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

// Both bounds are inclusive.
int between(std::mt19937_64& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

editor::Color anyColor(std::mt19937_64& random) {
    const auto& colors = SamplePictures::palette();
    return colors[static_cast<std::size_t>(between(random, 0, int(colors.size()) - 1))];
}

// A flat ground with a few blocks on it.
editor::Bitmap blocks(std::mt19937_64& random, int width, int height) {
    editor::Bitmap picture(width, height, anyColor(random));
    // Zero to four blocks, so a picture may stay a single flat colour.
    for (int n = between(random, 0, 4); n > 0; --n) {
        // With a width of 1, as for the first picture, left is always 0.
        const int left = between(random, 0, width - 1);
        const int top = between(random, 0, height - 1);
        picture.setBrushColor(anyColor(random));
        picture.fillRect(
            {left, top, between(random, left + 1, width), between(random, top + 1, height)});
    }
    return picture;
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed open or a short write throws out of the constructor and ends the run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace

const std::vector<editor::Color>& SamplePictures::palette() {
    static const std::vector<editor::Color> colors{
        editor::white, editor::black, 0x808080, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x996633};
    return colors;
}

SamplePictures::SamplePictures(const QString& folder, std::mt19937_64& random) : folder_(folder) {
    add("punkt.bmp", blocks(random, 1, 1));
    add("schmal.png", blocks(random, 3, 17));
    for (int k = 0; k < 6; ++k) {
        // Even k gives BMP, odd k gives PNG: stein0.bmp, stein1.png and so on.
        const QString name = QStringLiteral("stein%1.%2").arg(k).arg(k % 2 ? "png" : "bmp");
        add(name, blocks(random, between(random, 2, 48), between(random, 2, 48)));
    }
    add("breit.png", blocks(random, 100, 70)); // wider and taller than most textures
    add("foto.jpg", blocks(random, 24, 16));

    const QDir dir(folder);
    // The length is passed explicitly so that exactly those 18 bytes are written.
    writeBytes(dir.filePath("kaputt.png"), QByteArray("\x89PNG\r\n\x1a\n-damaged-", 18));
    writeBytes(dir.filePath("bild.xyz"), QByteArray("picture"));
    // The last of these paths is never written, so its load finds no file.
    failing_ = {dir.filePath("kaputt.png"), dir.filePath("bild.xyz"), dir.filePath("fehlt.bmp")};
}

// BMP and PNG give back what was written; a JPEG gives what its decoder makes of it.
void SamplePictures::add(const QString& name, const editor::Bitmap& picture) {
    const QString path = QDir(folder_).filePath(name);
    imageio::savePicture(picture, path);
    // Each picture is checked by a real round trip rather than trusted from the save alone.
    editor::Bitmap loaded = imageio::loadPicture(path);
    if (!name.endsWith(".jpg") && loaded != picture) {
        throw std::runtime_error(name.toStdString() + " does not load as it was saved");
    }
    // The loaded picture is stored rather than the generated one, so the JPEG entry holds what its
    // decoder gives.
    files_.push_back({path, std::move(loaded)});
}
