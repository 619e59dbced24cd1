/*
 * Tests loading by drag and drop: files or picture data reach the main window as the three events
 * a real drag sends, at the centre of a chosen control. Files on the texture area or the preview
 * replace the texture and set the dialogs as an opened file would. Picture data replaces the
 * texture without touching the dialogs, and drops on a slot button fill that slot and the ones
 * after it. The tests also cover refusals, failed loads, a drop during a running fill, and where
 * transparency is kept.
 */
#include "WindowFixture.h"

#include "editor/raster/AlphaMix.h"
#include "imageio/common/QtConversion.h"
#include "imageio/facade/PictureSaver.h"
#include "imageio/files/LocalPath.h"

#include <QBuffer>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>

// Drops as a file manager or another program delivers them: enter, move, drop, sent to the
// window at a point over the control.
class DropTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        for (int k = 0; k < 3; ++k) {
            // Widths 30 to 32 keep the three pictures apart, and the first is 30 x 20, which the
            // preview and fill tests rely on.
            pictures.push_back(flat(30 + k, 20, 0x102030 * (k + 1)));
            imageio::savePicture(pictures.back(), path(k));
        }
    }
    QString path(int k) const { return dir.filePath(QStringLiteral("stein%1.png").arg(k)); }
    static std::unique_ptr<QMimeData> files(const QStringList& paths) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& p : paths) {
            urls << QUrl::fromLocalFile(p);
        }
        data->setUrls(urls);
        return data;
    }
    static std::unique_ptr<QMimeData> png(const editor::Bitmap& picture) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The picture is encoded as PNG in memory and offered as image/png bytes, as another
        // program would put it on a drag.
        imageio::toQImage(picture).save(&buffer, "PNG");
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("image/png"), bytes);
        return data;
    }
    QPoint over(QWidget* control) const {
        // The control's centre is given in the window's coordinates, since every event goes to the
        // window itself, which must find the control under the point.
        return control->mapTo(window.get(), control->rect().center());
    }
    // True when the window takes the drag at that point (the cursor shows it may drop).
    bool drag(const QMimeData& data, QPoint at) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // A refused enter ends the drag as a real one would: no move or drop follows.
        if (!enter.isAccepted()) {
            return false;
        }
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &move);
        return move.isAccepted();
    }
    // Drags and drops; the load follows once pending events have run.
    bool drop(const QMimeData& data, QPoint at) {
        if (!drag(data, at)) {
            return false;
        }
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        QCoreApplication::processEvents();
        return dropped.isAccepted();
    }

    QTemporaryDir dir;
    std::vector<editor::Bitmap> pictures;
};

TEST_F(DropTest, AFileOnTheTextureLoadsItAsTheDialogDoes) {
    ASSERT_TRUE(drop(*files({path(0)}), over(ui->image("textureImage"))));
    EXPECT_EQ(texture(), pictures[0]);
    EXPECT_EQ(ui->piece(), pictures[0]);
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(ui->saveDialog().fileName, path(0));
    EXPECT_EQ(ui->openDialog().initialDir, dir.path());
}

// A file manager sends a name that is not UTF-8 percent-encoded byte by byte.
TEST_F(DropTest, ANameThatIsNotUtf8LoadsUnderItsOwnBytes) {
    const QByteArray name = QFile::encodeName(dir.path()) + "/Gr\xf6\xdf"
                                                            "e.png";
    ASSERT_EQ(::rename(QFile::encodeName(path(1)).constData(), name.constData()), 0);
    QMimeData data;
    // Percent-encoding every byte except the slashes puts the raw name bytes into the URL, and
    // they must turn back into the same local path.
    data.setUrls({QUrl::fromEncoded("file://" + name.toPercentEncoding("/"))});
    ASSERT_TRUE(drop(data, over(ui->image("textureImage"))));
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    EXPECT_EQ(texture(), pictures[1]);
}

TEST_F(DropTest, AFileBesideTheTextureStillLoadsIt) {
    // The texture area reaches beyond the 256 x 256 texture.
    ASSERT_TRUE(drop(*files({path(0)}), over(ui->panel("textureArea")) + QPoint(300, 0)));
    EXPECT_EQ(texture(), pictures[0]);
}

TEST_F(DropTest, PictureDataOnTheTextureLeavesTheDialogsAlone) {
    ASSERT_TRUE(drop(*png(pictures[1]), over(ui->image("textureImage"))));
    EXPECT_EQ(texture(), pictures[1]);
    EXPECT_EQ(pushes(), 1);
    // Data carries no file name, so the save dialog keeps its start name and the open dialog gets
    // no folder.
    EXPECT_EQ(ui->saveDialog().fileName, "textur.png");
    EXPECT_TRUE(ui->openDialog().initialDir.isEmpty());
}

TEST_F(DropTest, PictureDataOfQtsOwnKindLoadsToo) {
    QMimeData data;
    // Qt's own image type, set with setImageData, must be accepted as well as PNG bytes.
    data.setImageData(imageio::toQImage(pictures[2]).copy());
    ASSERT_TRUE(drop(data, over(ui->slotButton(4))));
    EXPECT_EQ(ui->slotPicture(4), pictures[2]);
}

TEST_F(DropTest, AFileOnASlotLoadsThatSlot) {
    ASSERT_TRUE(drop(*files({path(1)}), over(ui->slotButton(3))));
    EXPECT_EQ(ui->slotPicture(3), pictures[1]);
    EXPECT_TRUE(ui->slotButton(3)->isDown());
    EXPECT_EQ(ui->piece(), pictures[1]);
    // A slot load leaves the texture at its start size and records no push, while the slot is
    // pressed and becomes the piece.
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
    EXPECT_EQ(pushes(), 0);
}

TEST_F(DropTest, SeveralFilesOnASlotFillTheSlotsFromThere) {
    // Dropped on slot 8, three files fill slots 8 and 9. The third has no slot after 9 and is
    // named in a warning, and slot 7 before the drop point stays empty.
    ASSERT_TRUE(drop(*files({path(0), path(1), path(2)}), over(ui->slotButton(8))));
    EXPECT_TRUE(ui->slotPicture(7).empty());
    EXPECT_EQ(ui->slotPicture(8), pictures[0]);
    EXPECT_EQ(ui->slotPicture(9), pictures[1]);
    ASSERT_EQ(prompts.warnings.size(), 1); // no eleventh slot
    EXPECT_TRUE(prompts.warnings[0].contains("stein2.png"));
}

TEST_F(DropTest, SeveralFilesOnTheTextureGoOnIntoTheSlots) {
    ASSERT_TRUE(drop(*files({path(0), path(1)}), over(ui->image("textureImage"))));
    EXPECT_EQ(texture(), pictures[0]);
    EXPECT_EQ(ui->slotPicture(0), pictures[1]);
}

TEST_F(DropTest, ABadFileIsReportedAndChangesNothing) {
    // The slot holds a picture first, so the failed load can be shown to keep it.
    ui->session().loadSlot(0, pictures[0]);
    ASSERT_TRUE(drop(*files({dir.filePath("fehlt.png")}), over(ui->slotButton(0))));
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(ui->slotPicture(0), pictures[0]);
    const editor::Bitmap before = texture();
    QMimeData damaged;
    // Data that claims to be image/png but cannot be decoded: the drag is still taken, and the
    // failure shows only as an error after the drop.
    damaged.setData(QStringLiteral("image/png"), "\x89PNG kaputt");
    ASSERT_TRUE(drop(damaged, over(ui->image("textureImage"))));
    EXPECT_EQ(prompts.errors.size(), 2);
    EXPECT_EQ(texture(), before);
    EXPECT_EQ(pushes(), 0);
}

TEST_F(DropTest, WhatCannotLoadIsRefusedWithTheCursor) {
    QMimeData text;
    text.setText(QStringLiteral("kein Bild"));
    EXPECT_FALSE(drag(text, over(ui->image("textureImage"))));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/bild.png"))});
    EXPECT_FALSE(drag(web, over(ui->image("textureImage"))));
    // Files, but over a control that takes none.
    EXPECT_FALSE(drag(*files({path(0)}), over(ui->button("saveButton"))));
    // 5000 pixels below the column's centre lies outside any control, so there is nowhere to drop.
    EXPECT_FALSE(drag(*files({path(0)}), over(ui->panel("column")) + QPoint(0, 5000)));
    // A drop over a control that refuses it is not accepted and loads nothing.
    EXPECT_FALSE(drop(*files({path(0)}), over(ui->button("saveButton"))));
    EXPECT_EQ(pushes(), 0);
}

TEST_F(DropTest, TheHelpShownOverTheTextureRefusesDrops) {
    ui->helpViewer()->show();
    ui->helpViewer()->raise();
    // The help viewer covers the texture, so a point over it must not reach the texture area.
    EXPECT_FALSE(drag(*files({path(0)}), over(ui->helpViewer())));
}

TEST_F(DropTest, ADropOnThePreviewLoadsTheTextureAndRedrawsIt) {
    click(ui->toggle("parquetButton"));
    ASSERT_TRUE(drop(*files({path(0)}), over(ui->image("parquetImage"))));
    EXPECT_EQ(texture(), pictures[0]);
    // The picture is 30 x 20, so point (30, 20) is one width and one height from its origin and
    // should repeat pixel (0, 0). That shows the preview was redrawn from the new texture.
    EXPECT_EQ(ui->image("parquetImage")->picture().pixel(30, 20), pictures[0].pixel(0, 0));
}

// As "Textur laden" clicked during a fill: the texture is replaced and the fill goes on with it.
TEST_F(DropTest, ADropDuringAFillLoadsAndTheFillGoesOn) {
    fillSlot(0, flat(3, 3, editor::black));
    bool loaded = false;
    // 50 ms in, during the fill, the drop runs and its result is read before Escape ends the fill;
    // the 5 s timer releases the fill button in case the fill is still running then.
    QTimer::singleShot(50, window.get(), [&] {
        drop(*files({path(0)}), over(ui->image("textureImage")));
        loaded = ui->panel("formatPanel")->caption() == "30x20";
        QTest::keyClick(window.get(), Qt::Key_Escape);
    });
    QTimer::singleShot(5000, window.get(), [&] { ui->toggle("randomFillButton")->setDown(false); });
    // The timers fire while this click's fill is running, so loaded has been set by the time it is
    // checked.
    click(ui->toggle("randomFillButton"));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(texture().width(), 30);
    EXPECT_EQ(texture().height(), 20);
    EXPECT_EQ(pushes(), 2); // the load, then the fill's end
}

// A slot keeps a picture's transparency; the texture is composited over white.
TEST_F(DropTest, AnAlphaPictureKeepsItsTransparencyOnlyInASlot) {
    editor::Bitmap stone = flat(4, 4, 0x203040);
    // The first pixel becomes fully transparent; every other pixel stays opaque.
    stone.data()[0] = 0x00000000u;
    const QString file = dir.filePath(QStringLiteral("kiesel.png"));
    // Saved with its alpha, so the file carries the transparency.
    ASSERT_TRUE(imageio::toQImageWithAlpha(stone).save(file, "PNG"));

    ASSERT_TRUE(drop(*files({file}), over(ui->slotButton(2))));
    EXPECT_EQ(editor::pixelAlpha(ui->slotPicture(2).row(0)[0]), 0u);
    EXPECT_EQ(editor::pixelAlpha(ui->piece().row(0)[0]), 0u);
    EXPECT_EQ(ui->slotPicture(2).row(1)[1], stone.row(1)[1]);

    ASSERT_TRUE(drop(*files({file}), over(ui->image("textureImage"))));
    // On the texture the transparent pixel becomes opaque white, while an opaque pixel keeps its
    // colour.
    EXPECT_EQ(texture().row(0)[0], 0xFFFFFFFFu);
    EXPECT_EQ(texture().row(1)[1], stone.row(1)[1]);
}
