#include "imageio/Clipboard.h"
#include "Fixtures.h"
#include "imageio/PlatformError.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

TEST(Clipboard, PictureComesBackUnchanged) {
    const editor::Bitmap picture =
        fixtures::rgbRows({{0x123456, 0xABCDEF, 0x000000}, {0xFFFFFF, 0x7F7F7F, 0x010203}});
    imageio::copyToClipboard(picture);
    EXPECT_TRUE(fixtures::samePixels(imageio::pictureFromClipboard(), picture));
}

TEST(Clipboard, TextOnlyIsRefused) {
    QGuiApplication::clipboard()->setText(QStringLiteral("Stein"));
    try {
        imageio::pictureFromClipboard();
        ADD_FAILURE() << "read a picture";
    } catch (const imageio::PlatformError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Format der Zwischenablage wird nicht unterstützt"));
    }
}

} // namespace
