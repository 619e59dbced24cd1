#include "WindowFixture.h"

#include "imageio/PictureLoader.h"
#include "imageio/PictureSaver.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

class LoadSaveTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        picture = flat(300, 200, 0x336699);
        picture.setPixel(299, 199, 0x00FF00);
        imageio::savePicture(picture, path("stein.png"));
        top0 = w().undoRing->top();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    int pushes() const { return (window->undoRing->top() - top0 + 100) % 100; }

    QTemporaryDir dir;
    editor::Bitmap picture;
    int top0 = 0;
};

TEST_F(LoadSaveTest, ALoadedTextureBecomesTexturePieceAndSnapshot) {
    prompts.openAnswers = {path("stein.png")};
    click(w().bLad);
    EXPECT_EQ(prompts.openRequests.back().filter,
              "Bilddatei (*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.png");
    EXPECT_EQ(texture(), picture);
    EXPECT_EQ(w().iBld->size(), QSize(300, 200));
    EXPECT_EQ(w().pFmt->caption(), "300x200");
    EXPECT_EQ(w().piece(), picture);
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(w().dSav.FileName, "stein.png");
    EXPECT_EQ(w().dLad.InitialDir, dir.path());
    EXPECT_EQ(w().dSav.InitialDir, dir.path());

    click(w().bUdo);
    EXPECT_EQ(w().pFmt->caption(), "256x256");
    click(w().bRdo);
    EXPECT_EQ(texture(), picture);
}

TEST_F(LoadSaveTest, ALoadWhileThePreviewIsOnRedrawsIt) {
    click(w().bTst);
    prompts.openAnswers = {path("stein.png")};
    click(w().bLad);
    EXPECT_EQ(w().iTst->picture().pixel(299, 199), 0x00FF00u);
    EXPECT_EQ(w().iTst->picture().pixel(599, 399), 0x00FF00u);
}

TEST_F(LoadSaveTest, ADoubleClickLoadsASlotThatBecomesThePiece) {
    prompts.openAnswers = {path("stein.png")};
    doubleClick(w().bM03);
    EXPECT_EQ(w().iM03->picture(), picture);
    EXPECT_EQ(w().piece(), picture);
    EXPECT_TRUE(w().bM03->Down());
    EXPECT_EQ(w().bM03->Bitmap().width(), 48); // cut to the face
    EXPECT_EQ(pushes(), 0);
    EXPECT_EQ(texture().width(), 256);

    w().piece() = editor::Bitmap();
    click(w().bM03); // up again, and still the piece
    EXPECT_FALSE(w().bM03->Down());
    EXPECT_EQ(w().piece(), picture);
    click(w().bM05); // never loaded: the piece stays
    EXPECT_EQ(w().piece(), picture);
}

TEST_F(LoadSaveTest, AFailedLoadChangesNothing) {
    QFile text(path("kaputt.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const std::pair<const char*, const char*> cases[] = {
        {"kaputt.png", ""},
        {"stein.xyz", "Unbekannte Bilddateierweiterung (.xyz)"},
        {"fehlt.png", "kann nicht geöffnet werden"}};
    for (const auto& [file, message] : cases) {
        prompts.errors.clear();
        prompts.openAnswers = {path(file)};
        click(w().bLad);
        ASSERT_EQ(prompts.errors.size(), 1) << file;
        EXPECT_TRUE(prompts.errors.front().contains(QString::fromUtf8(message)))
            << prompts.errors.front().toStdString();
        EXPECT_EQ(texture(), flat(256, 256, editor::clWhite));
        EXPECT_TRUE(w().piece().empty());
        EXPECT_TRUE(w().dSav.FileName.isEmpty());
        EXPECT_EQ(pushes(), 0);
    }
}

TEST_F(LoadSaveTest, TheClipboardLoadsIntoTextureAndSlots) {
    QGuiApplication::clipboard()->setText(QStringLiteral("nur Text"));
    w().piece() = picture;
    click(w().bLad, Qt::RightButton);
    EXPECT_EQ(prompts.errors, QStringList{"Format der Zwischenablage wird nicht unterstützt"});
    EXPECT_TRUE(w().piece().empty());
    EXPECT_EQ(texture().width(), 256);

    prompts.errors.clear();
    click(w().bM05, Qt::RightButton);
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(w().bM05->Down());
    EXPECT_TRUE(w().iM05->picture().empty());

    texture() = picture;
    click(w().bZab);
    click(w().bM07, Qt::RightButton);
    EXPECT_EQ(w().iM07->picture(), picture);
    EXPECT_TRUE(w().bM07->Down());
    click(w().bDel);
    click(w().bLad, Qt::RightButton);
    EXPECT_EQ(texture(), picture);
}

TEST_F(LoadSaveTest, SavingAsksBeforeOverwritingAndKeepsTheBookkeeping) {
    for (const char* name : {"a.BMP", "b.JPG", "c.png", "d.jpeg"}) {
        prompts.saveAnswers = {path(name)};
        click(w().bSav);
        EXPECT_TRUE(QFile::exists(path(name))) << name;
    }
    EXPECT_EQ(prompts.saveRequests.front().defaultExt, "jpg");
    EXPECT_EQ(w().dSav.FileName, "d.jpeg");
    EXPECT_EQ(w().dSav.InitialDir, dir.path());
    EXPECT_EQ(w().dLad.InitialDir, dir.path());
    EXPECT_EQ(imageio::loadPicture(path("a.BMP")), texture());

    texture().setPixel(0, 0, editor::clBlack);
    prompts.saveAnswers = {path("a.BMP")};
    prompts.confirmAnswers = {false};
    click(w().bSav);
    EXPECT_EQ(prompts.confirmations.back(),
              "Bestätigen: " + path("a.BMP") + "\r\nexistiert bereits. Überschreiben?");
    EXPECT_EQ(imageio::loadPicture(path("a.BMP")).pixel(0, 0), editor::clWhite);

    prompts.saveAnswers = {path("a.BMP")};
    prompts.confirmAnswers = {true};
    click(w().bSav);
    EXPECT_EQ(imageio::loadPicture(path("a.BMP")).pixel(0, 0), editor::clBlack);
}

TEST_F(LoadSaveTest, AnUnknownExtensionIsReportedAndWritesNothing) {
    prompts.saveAnswers = {path("bild.gif")};
    click(w().bSav);
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_FALSE(QFile::exists(path("bild.gif")));
}

TEST_F(LoadSaveTest, SavingWhileThePreviewIsShownWritesTheTexture) {
    w().piece() = picture;
    click(w().bTst);
    prompts.saveAnswers = {path("t.png")};
    click(w().bSav);
    EXPECT_EQ(imageio::loadPicture(path("t.png")), texture());
}
