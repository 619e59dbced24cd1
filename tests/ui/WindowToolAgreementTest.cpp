#include "WindowFixture.h"

#include "fill/FillTool.h"
#include "imageio/facade/PictureLoader.h"
#include "imageio/facade/PictureSaver.h"

#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <string>
#include <vector>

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

class WindowToolAgreement;

struct AgreementCase {
    const char* name;
    bool stones; // the samples' stones, else two gradients of this test's own
    QStringList toolOptions;
    std::function<void(WindowToolAgreement&)> setUpWindow; // settings, then the start click
    std::uint64_t seed;
};

// A window fill from a fresh start and tessarium-fill, given the same pieces, settings and
// seed, make the same texture pixel for pixel.
class WindowToolAgreement : public WindowTest, public testing::WithParamInterface<AgreementCase> {
public:
    static const std::vector<AgreementCase>& cases();

protected:
    QStringList pieceFiles(const AgreementCase& c) {
        if (c.stones) {
            const QString samples = QStringLiteral(TESSARIUM_SAMPLES);
            return {samples + "/stein-grau.png", samples + "/stein-rot.png"};
        }
        return {piece("a.png", gradient(23, 9, 0)), piece("b.bmp", gradient(7, 30, 50))};
    }

    // The tool's texture, as written to a lossless file and read back.
    editor::Bitmap toolTexture(const AgreementCase& c, const QStringList& files) {
        QStringList arguments = c.toolOptions;
        for (const QString& file : files) {
            arguments << QStringLiteral("--slot") << file;
        }
        const QString output = dir.filePath(QStringLiteral("tool.png"));
        arguments << QStringLiteral("--seed") << QString::number(c.seed)
                  << QStringLiteral("--output") << output;
        QString printed;
        QString errors;
        QTextStream out(&printed);
        QTextStream err(&errors);
        EXPECT_EQ(fill::runFillTool(arguments, out, err), 0) << errors.toStdString();
        return imageio::loadPicture(output);
    }

    // The same pieces in slots 01, 02 ..., the settings made by clicks, then the fill.
    editor::Bitmap windowTexture(const AgreementCase& c, const QStringList& files) {
        for (int k = 0; k < files.size(); ++k) {
            fillSlot(k, imageio::loadPicture(files[k]));
        }
        ui->random().seed(c.seed);
        c.setUpWindow(*this);
        EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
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

const std::vector<AgreementCase>& WindowToolAgreement::cases() {
    using W = WindowToolAgreement;
    static const std::vector<AgreementCase> all = {
        // Every default: a free-area fill of the white 256 x 256 start texture.
        {"defaults", true, {}, [](W& t) { t.click(t.ui->toggle("freeFillButton")); }, 12345},
        {"anywhere_steps_rotate_copy_no_wrap",
         false,
         {"--kind", "zufall", "--steps", "60", "--rotate", "--blend", "kopie", "--no-wrap"},
         [](W& t) {
             t.setSteps("60");
             t.click(t.ui->toggle("rotateToggle"));
             t.click(t.ui->toggle("copyMode"));
             t.click(t.ui->toggle("seamlessToggle"));
             t.click(t.ui->toggle("randomFillButton"));
         },
         382702},
        // A black base goes with "Hell" in both; the window's user clears the texture to it.
        {"remaining_mirror_black_base_lighter_other_size",
         false,
         {"--kind", "rest", "--mirror", "--base", "000000", "--size", "61x47"},
         [](W& t) {
             t.setSize("61x47");
             t.click(t.ui->button("baseColorButton"), Qt::RightButton);
             t.click(t.ui->button("clearButton"));
             t.click(t.ui->toggle("mirrorToggle"));
             t.click(t.ui->toggle("remainingFillButton"));
         },
         11863769},
        // Every stamp varied: the settings typed into "Stempel" (F6), the tool's options.
        {"steps_angle_size_colour_weights",
         false,
         {"--kind", "zufall", "--steps", "80", "--angle", "40", "--scale", "50:150", "--value",
          "20", "--hue", "30", "--saturation", "25", "--weights", "3,1"},
         [](W& t) {
             t.setSteps("80");
             QTest::keyClick(t.window.get(), Qt::Key_F6);
             t.setStampBox("angleBox", 40);
             t.setStampBox("scaleMinBox", 50);
             t.setStampBox("scaleMaxBox", 150);
             t.setStampBox("valueBox", 20);
             t.setStampBox("hueBox", 30);
             t.setStampBox("saturationBox", 25);
             t.setStampBox("weightBox1", 3);
             t.click(t.ui->toggle("randomFillButton"));
         },
         367776846},
        {"free_area_spacing_across_the_edges_angle",
         false,
         {"--spacing", "14", "--angle", "90"},
         [](W& t) {
             QTest::keyClick(t.window.get(), Qt::Key_F6);
             t.setStampBox("spacingBox", 14);
             t.setStampBox("angleBox", 90);
             t.click(t.ui->toggle("freeFillButton"));
         },
         11401082233},
        // Turned and scaled only, under "Kopie": the pieces are painted premultiplied.
        {"anywhere_copy_angle_size",
         false,
         {"--kind", "zufall", "--steps", "60", "--blend", "kopie", "--angle", "120", "--scale",
          "60:140"},
         [](W& t) {
             t.setSteps("60");
             QTest::keyClick(t.window.get(), Qt::Key_F6);
             t.setStampBox("angleBox", 120);
             t.setStampBox("scaleMinBox", 60);
             t.setStampBox("scaleMaxBox", 140);
             t.click(t.ui->toggle("copyMode"));
             t.click(t.ui->toggle("randomFillButton"));
         },
         353433549230},
    };
    return all;
}

TEST_P(WindowToolAgreement, SameSeedSameSettingsSameTexture) {
    const AgreementCase& c = GetParam();
    const QStringList files = pieceFiles(c);
    const editor::Bitmap fromTool = toolTexture(c, files);
    const editor::Bitmap fromWindow = windowTexture(c, files);
    ASSERT_FALSE(fromTool.empty());
    EXPECT_NE(fromTool, editor::Bitmap(fromTool.width(), fromTool.height(), editor::white));
    EXPECT_EQ(QSize(fromWindow.width(), fromWindow.height()),
              QSize(fromTool.width(), fromTool.height()));
    EXPECT_TRUE(fromWindow == fromTool);
}

INSTANTIATE_TEST_SUITE_P(WindowTest, WindowToolAgreement,
                         testing::ValuesIn(WindowToolAgreement::cases()),
                         [](const testing::TestParamInfo<AgreementCase>& info) {
                             return std::string(info.param.name) + "_seed_" +
                                    std::to_string(info.param.seed);
                         });
