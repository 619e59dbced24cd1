#include "WindowFixture.h"

#include "fill/FillTool.h"
#include "imageio/facade/PictureLoader.h"
#include "imageio/facade/PictureSaver.h"

#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

// A piece with neither white nor black in it, so every placement covers its centre under any
// blend mode and every area fill ends by itself.
editor::Bitmap gradient(int width, int height, int shift) {
    editor::Bitmap picture(width, height, editor::rgb(0x404040));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int r = 0x30 + (x * 7 + shift) % 0xA0;
            const int g = 0x30 + (y * 11 + shift) % 0xA0;
            const int b = 0x30 + ((x + y) * 5) % 0xA0;
            picture.setPixel(x, y, editor::rgb(r, g, b));
        }
    }
    return picture;
}

} // namespace

// A window fill from a fresh start and tessarium-fill, given the same pieces, settings and
// seed, make the same texture pixel for pixel.
class WindowToolAgreement : public WindowTest {
protected:
    struct Case {
        const char* name;
        QStringList pieceFiles;
        QStringList toolOptions;
        std::function<void()> setUpWindow; // settings, then the start click
    };

    // The tool's texture, as written to a lossless file and read back.
    editor::Bitmap toolTexture(const Case& c, std::uint64_t seed) {
        QStringList arguments = c.toolOptions;
        for (const QString& file : c.pieceFiles) {
            arguments << QStringLiteral("--slot") << file;
        }
        const QString output = dir.filePath(QStringLiteral("tool.png"));
        arguments << QStringLiteral("--seed") << QString::number(seed) << QStringLiteral("--output")
                  << output;
        QString printed;
        QString errors;
        QTextStream out(&printed);
        QTextStream err(&errors);
        EXPECT_EQ(fill::runFillTool(arguments, out, err), 0) << errors.toStdString();
        return imageio::loadPicture(output);
    }

    // The same pieces in slots 01, 02 ..., the settings made by clicks, then the fill.
    editor::Bitmap windowTexture(const Case& c, std::uint64_t seed) {
        for (int k = 0; k < c.pieceFiles.size(); ++k) {
            fillSlot(k, imageio::loadPicture(c.pieceFiles[k]));
        }
        ui->random().seed(seed);
        c.setUpWindow();
        EXPECT_FALSE(ui->toggle("randomFillButton")->isDown());
        return texture();
    }

    void setSteps(const char* steps) {
        click(ui->panel("stepPanel"));
        typeInto(ui->editor("stepEditor"), QString::fromUtf8(steps));
    }
    void setSize(const char* size) {
        click(ui->panel("formatPanel"));
        typeInto(ui->editor("formatEditor"), QString::fromUtf8(size));
    }
    // A box of the "Stempel" window, typed into as a user would.
    void setStampBox(const char* name, int value) {
        auto* box = ui->control<QSpinBox>(QLatin1String(name));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(value));
        ASSERT_EQ(box->value(), value) << name;
    }
    QString piece(const char* name, const editor::Bitmap& picture) {
        const QString file = dir.filePath(QString::fromUtf8(name));
        imageio::savePicture(picture, file);
        return file;
    }

    QTemporaryDir dir;
};

TEST_F(WindowToolAgreement, SameSeedSameSettingsSameTexture) {
    const QString samples = QStringLiteral(TESSARIUM_SAMPLES);
    const QStringList stones{samples + "/stein-grau.png", samples + "/stein-rot.png"};
    const QStringList pieces{piece("a.png", gradient(23, 9, 0)),
                             piece("b.bmp", gradient(7, 30, 50))};
    const Case cases[] = {
        // Every default: a free-area fill of the white 256 x 256 start texture.
        {"defaults", stones, {}, [this] { click(ui->toggle("freeFillButton")); }},
        {"anywhere, steps, rotate, copy, no wrap",
         pieces,
         {"--kind", "zufall", "--steps", "60", "--rotate", "--blend", "kopie", "--no-wrap"},
         [this] {
             setSteps("60");
             click(ui->toggle("rotateToggle"));
             click(ui->toggle("copyMode"));
             click(ui->toggle("seamlessToggle"));
             click(ui->toggle("randomFillButton"));
         }},
        // A black base goes with "Hell" in both; the window's user clears the texture to it.
        {"remaining, mirror, black base, lighter, other size",
         pieces,
         {"--kind", "rest", "--mirror", "--base", "000000", "--size", "61x47"},
         [this] {
             setSize("61x47");
             click(ui->button("baseColorButton"), Qt::RightButton);
             click(ui->button("clearButton"));
             click(ui->toggle("mirrorToggle"));
             click(ui->toggle("remainingFillButton"));
         }},
        // Every stamp varied: the settings typed into "Stempel" (F6), the tool's options.
        {"steps, angle, size, colour, weights",
         pieces,
         {"--kind", "zufall", "--steps", "80", "--angle", "40", "--scale", "50:150", "--value",
          "20", "--hue", "30", "--saturation", "25", "--weights", "3,1"},
         [this] {
             setSteps("80");
             QTest::keyClick(window.get(), Qt::Key_F6);
             setStampBox("angleBox", 40);
             setStampBox("scaleMinBox", 50);
             setStampBox("scaleMaxBox", 150);
             setStampBox("valueBox", 20);
             setStampBox("hueBox", 30);
             setStampBox("saturationBox", 25);
             setStampBox("weightBox1", 3);
             click(ui->toggle("randomFillButton"));
         }},
        // Turned and scaled only, under "Kopie": the pieces are painted premultiplied.
        {"anywhere, copy, angle, size",
         pieces,
         {"--kind", "zufall", "--steps", "60", "--blend", "kopie", "--angle", "120", "--scale",
          "60:140"},
         [this] {
             setSteps("60");
             QTest::keyClick(window.get(), Qt::Key_F6);
             setStampBox("angleBox", 120);
             setStampBox("scaleMinBox", 60);
             setStampBox("scaleMaxBox", 140);
             click(ui->toggle("copyMode"));
             click(ui->toggle("randomFillButton"));
         }},
        {"free area, spacing across the edges, angle",
         pieces,
         {"--spacing", "14", "--angle", "90"},
         [this] {
             QTest::keyClick(window.get(), Qt::Key_F6);
             setStampBox("spacingBox", 14);
             setStampBox("angleBox", 90);
             click(ui->toggle("freeFillButton"));
         }},
    };
    std::uint64_t seed = 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = std::make_unique<MainWindow>(prompts);
        ui = std::make_unique<MainWindowAccess>(*window);
        window->show();
        const editor::Bitmap fromTool = toolTexture(c, seed);
        const editor::Bitmap fromWindow = windowTexture(c, seed);
        ASSERT_FALSE(fromTool.empty());
        EXPECT_NE(fromTool, editor::Bitmap(fromTool.width(), fromTool.height(), editor::white));
        EXPECT_EQ(QSize(fromWindow.width(), fromWindow.height()),
                  QSize(fromTool.width(), fromTool.height()));
        EXPECT_TRUE(fromWindow == fromTool);
        seed = seed * 31 + 7;
    }
}
