/*
 * Saves two small striped pictures, one BMP and one PNG, into a temporary folder before each
 * fill-tool test. It then runs the tool in-process with string-backed streams, so tests can check
 * its printed output, the bytes it wrote and the decoded pictures. All helpers resolve names
 * inside that one folder.
 */
#include "ToolFixture.h"

#include "fill/FillTool.h"

#include "imageio/facade/PictureLoader.h"
#include "imageio/facade/PictureSaver.h"

#include <QFile>
#include <QTextStream>

namespace {

editor::Bitmap stripes(int width, int height, editor::Color a, editor::Color b) {
    editor::Bitmap piece(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Colour a falls on every third diagonal, at (0,0), (3,0), (1,2) and (2,1); every
            // other pixel gets b, so no row or column is a single colour.
            piece.setPixel(x, y, (x + y) % 3 == 0 ? a : b);
        }
    }
    return piece;
}

} // namespace

void ToolTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    imageio::savePicture(stripes(9, 7, 0x203040, 0x806020), path("a.bmp"));
    imageio::savePicture(stripes(5, 11, 0x102080, 0x404040), path("b.png"));
}

int ToolTest::run(const QStringList& arguments) {
    // Both buffers are cleared first, so after each call they hold only that run's output.
    out.clear();
    err.clear();
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    return fill::runFillTool(arguments, outStream, errStream);
}

QByteArray ToolTest::bytesOf(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

editor::Bitmap ToolTest::pictureOf(const QString& name) const {
    return imageio::loadPicture(path(name));
}

QStringList ToolTest::pieceArgs() const {
    return {"--slot", path("a.bmp"), "--slot", path("b.png")};
}
