#include "WindowFixture.h"

#include "imageio/facade/PictureLoader.h"
#include "imageio/facade/PictureSaver.h"
#include "imageio/files/LocalPath.h"
#include "stamplog/StampLogReader.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <optional>

#include <sys/stat.h>

class LoadSaveTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        picture = flat(300, 200, 0x336699);
        picture.setPixel(299, 199, 0x00FF00);
        imageio::savePicture(picture, path("stein.png"));
        countSnapshotsFromHere();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir;
    editor::Bitmap picture;
};

TEST_F(LoadSaveTest, ALoadedTextureBecomesTexturePieceAndSnapshot) {
    prompts.openAnswers = {path("stein.png")};
    click(ui->button("loadTextureButton"));
    EXPECT_TRUE(prompts.openRequests.back().filter.startsWith(
        "Bilddatei (*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.png|"));
    EXPECT_EQ(texture(), picture);
    EXPECT_EQ(ui->image("textureImage")->size(), QSize(300, 200));
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "300x200");
    EXPECT_EQ(ui->piece(), picture);
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(ui->saveDialog().fileName, path("stein.png"));
    EXPECT_EQ(ui->openDialog().initialDir, dir.path());
    EXPECT_EQ(ui->saveDialog().initialDir, dir.path());

    click(ui->button("undoButton"));
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
    click(ui->button("redoButton"));
    EXPECT_EQ(texture(), picture);
}

// After the program's own entry, which stays first, the open dialog lists every kind that
// loads, WebP included where Qt reads it; a typed .webp name then loads.
TEST_F(LoadSaveTest, TheOpenDialogsSecondEntryListsEveryKindThatLoads) {
    QImage webp(3, 2, QImage::Format_RGB32);
    webp.fill(QColor(0x33, 0x66, 0x99));
    const bool webpReadable = QImageReader::supportedImageFormats().contains("webp");
    ASSERT_EQ(webp.save(path("bild.webp"), "WEBP", 100), webpReadable);
    prompts.openAnswers = {path("bild.webp")};
    click(ui->button("loadTextureButton"));
    const QStringList entries = prompts.openRequests.back().filter.split(u'|');
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0], "Bilddatei (*.bmp;*.jpg;*.png)");
    EXPECT_TRUE(entries[2].startsWith("Alle Bilddateien (")) << entries[2].toStdString();
    for (const char* kind :
         {"*.bmp", "*.jpg", "*.jpeg", "*.png", "*.gif", "*.tif", "*.tiff", "*.ico"}) {
        EXPECT_TRUE(entries[3].split(u';').contains(QString::fromUtf8(kind))) << kind;
    }
    EXPECT_EQ(entries[3].split(u';').contains("*.webp"), webpReadable);
    if (webpReadable) {
        EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
        EXPECT_EQ(ui->panel("formatPanel")->caption(), "3x2");
    }
}

TEST_F(LoadSaveTest, ALoadWhileThePreviewIsOnRedrawsIt) {
    click(ui->toggle("parquetButton"));
    prompts.openAnswers = {path("stein.png")};
    click(ui->button("loadTextureButton"));
    EXPECT_EQ(ui->image("parquetImage")->picture().pixel(299, 199), 0x00FF00u);
    EXPECT_EQ(ui->image("parquetImage")->picture().pixel(599, 399), 0x00FF00u);
}

TEST_F(LoadSaveTest, ADoubleClickLoadsASlotThatBecomesThePiece) {
    prompts.openAnswers = {path("stein.png")};
    doubleClick(ui->slotButton(2));
    EXPECT_EQ(ui->slotPicture(2), picture);
    EXPECT_EQ(ui->piece(), picture);
    EXPECT_TRUE(ui->slotButton(2)->isDown());
    EXPECT_EQ(ui->slotButton(2)->picture().width(), 48); // cut to the face
    EXPECT_EQ(pushes(), 0);
    EXPECT_EQ(texture().width(), 256);

    setPiece(editor::Bitmap());
    click(ui->slotButton(2)); // up again, and still the piece
    EXPECT_FALSE(ui->slotButton(2)->isDown());
    EXPECT_EQ(ui->piece(), picture);
    click(ui->slotButton(4)); // never loaded: the piece stays
    EXPECT_EQ(ui->piece(), picture);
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
    const editor::Bitmap piece = flat(5, 3, 0x00FF00);
    setPiece(piece);
    for (const auto& [file, message] : cases) {
        prompts.errors.clear();
        prompts.openAnswers = {path(file)};
        click(ui->button("loadTextureButton"));
        ASSERT_EQ(prompts.errors.size(), 1) << file;
        EXPECT_TRUE(prompts.errors.front().contains(QString::fromUtf8(message)))
            << prompts.errors.front().toStdString();
        EXPECT_EQ(texture(), flat(256, 256, editor::white));
        EXPECT_EQ(ui->piece(), piece); // the piece survives
        EXPECT_EQ(ui->saveDialog().fileName, "textur.png");
        EXPECT_EQ(pushes(), 0);
    }
}

// The clipboard is decoded before anything is replaced: without a picture on it, piece, texture,
// slot and slot button stay as they were. Neither route touches the dialogs' bookkeeping.
TEST_F(LoadSaveTest, TheClipboardLoadsIntoTextureAndSlots) {
    prompts.openAnswers = {path("stein.png")};
    doubleClick(ui->slotButton(0));
    const QString openDir = ui->openDialog().initialDir;
    const QString saveDir = ui->saveDialog().initialDir;
    const QString proposed = ui->saveDialog().fileName;
    countSnapshotsFromHere();

    QGuiApplication::clipboard()->setText(QStringLiteral("nur Text"));
    click(ui->button("loadTextureButton"), Qt::RightButton);
    EXPECT_EQ(prompts.errors, QStringList{"Format der Zwischenablage wird nicht unterstützt"});
    EXPECT_EQ(ui->piece(), picture);
    EXPECT_EQ(texture(), flat(256, 256, editor::white));

    prompts.errors.clear();
    fillSlot(4, flat(9, 9, 0x0000FF));
    ui->slotButton(4)->setDown(false);
    click(ui->slotButton(4), Qt::RightButton);
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_FALSE(ui->slotButton(4)->isDown());
    EXPECT_EQ(ui->slotPicture(4), flat(9, 9, 0x0000FF));
    EXPECT_EQ(ui->piece(), picture);
    EXPECT_EQ(pushes(), 0);

    editTexture([&](editor::Bitmap& t) { t = picture; });
    click(ui->button("copyButton"));
    click(ui->slotButton(6), Qt::RightButton);
    EXPECT_EQ(ui->slotPicture(6), picture);
    EXPECT_TRUE(ui->slotButton(6)->isDown());
    click(ui->button("clearButton"));
    click(ui->button("loadTextureButton"), Qt::RightButton);
    EXPECT_EQ(texture(), picture);
    EXPECT_EQ(ui->openDialog().initialDir, openDir);
    EXPECT_EQ(ui->saveDialog().initialDir, saveDir);
    EXPECT_EQ(ui->saveDialog().fileName, proposed);
}

// A load or save shows the wait cursor while it runs and gives it back on every way out.
TEST_F(LoadSaveTest, LoadsAndSavesShowTheWaitCursorWhileTheyRun) {
    std::optional<Qt::CursorShape> seen;
    QTimer::singleShot(0, [&seen] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        seen = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    prompts.openAnswers = {path("stein.png")};
    doubleClick(ui->slotButton(3)); // the slot's flash lets the timer in
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(*seen, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    prompts.openAnswers = {path("fehlt.png")};
    click(ui->button("loadTextureButton"));
    prompts.saveAnswers = {path("fehlt/a.png")};
    click(ui->button("saveButton"));
    QGuiApplication::clipboard()->setText(QStringLiteral("nur Text"));
    click(ui->button("loadTextureButton"), Qt::RightButton);
    EXPECT_EQ(prompts.errors.size(), 3);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(LoadSaveTest, SavingAsksBeforeOverwritingAndKeepsTheBookkeeping) {
    for (const char* name : {"a.BMP", "b.JPG", "c.png", "d.jpeg"}) {
        prompts.saveAnswers = {path(name)};
        click(ui->button("saveButton"));
        EXPECT_TRUE(QFile::exists(path(name))) << name;
    }
    EXPECT_EQ(prompts.saveRequests.front().defaultExt, "jpg");
    EXPECT_EQ(ui->saveDialog().fileName, path("d.jpeg"));
    EXPECT_EQ(ui->saveDialog().initialDir, dir.path());
    EXPECT_EQ(ui->openDialog().initialDir, dir.path());
    EXPECT_EQ(imageio::loadPicture(path("a.BMP")), texture());

    editTexture([&](editor::Bitmap& t) { t.setPixel(0, 0, editor::black); });
    prompts.saveAnswers = {path("a.BMP")};
    prompts.confirmAnswers = {false};
    click(ui->button("saveButton"));
    EXPECT_EQ(prompts.confirmations.back(),
              "Bestätigen: " + path("a.BMP") + "\r\nexistiert bereits. Überschreiben?");
    EXPECT_EQ(imageio::loadPicture(path("a.BMP")).pixel(0, 0), editor::white);

    prompts.saveAnswers = {path("a.BMP")};
    prompts.confirmAnswers = {true};
    click(ui->button("saveButton"));
    EXPECT_EQ(imageio::loadPicture(path("a.BMP")).pixel(0, 0), editor::black);
}

TEST_F(LoadSaveTest, AnUnknownExtensionIsReportedAndWritesNothing) {
    prompts.saveAnswers = {path("bild.gif")};
    click(ui->button("saveButton"));
    EXPECT_EQ(prompts.errors.size(), 1);
    EXPECT_FALSE(QFile::exists(path("bild.gif")));
}

// Refused before the overwrite question: a Ja would have been asked for nothing.
TEST_F(LoadSaveTest, AnUnknownExtensionIsRefusedWithoutAskingAboutAnExistingFile) {
    QFile existing(path("bild.gif"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("GIF89a");
    existing.close();
    prompts.saveAnswers = {path("bild.gif")};
    prompts.confirmAnswers = {true};
    click(ui->button("saveButton"));
    EXPECT_TRUE(prompts.confirmations.isEmpty());
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors.front().startsWith("Unbekannte Dateierweiterung (.gif)"));
    EXPECT_EQ(QFileInfo(path("bild.gif")).size(), 6);
}

// The window saves by the tool's route: what is not a regular file is refused before the
// overwrite question and kept; a name that is not UTF-8 is written under its own bytes.
TEST_F(LoadSaveTest, SavingRefusesWhatIsNoRegularFileAndKeepsTheBytesOfNames) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.png")).constData(), 0600), 0);
    prompts.saveAnswers = {path("fifo.png")};
    prompts.confirmAnswers = {true};
    click(ui->button("saveButton"));
    EXPECT_TRUE(prompts.confirmations.isEmpty());
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors.front().contains(path("fifo.png")));
    EXPECT_TRUE(prompts.errors.front().contains("keine reguläre Datei"));
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(path("fifo.png")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    const QByteArray name = QFile::encodeName(dir.path()) + "/bad\xff\xfe.png";
    prompts.saveAnswers = {imageio::pathFromLocal(name)};
    click(ui->button("saveButton"));
    EXPECT_EQ(::stat(name.constData(), &info), 0) << "written under other bytes";
    EXPECT_EQ(prompts.errors.size(), 1);
}

TEST_F(LoadSaveTest, SavingWhileThePreviewIsShownWritesTheTexture) {
    setPiece(picture);
    click(ui->toggle("parquetButton"));
    prompts.saveAnswers = {path("t.png")};
    click(ui->button("saveButton"));
    EXPECT_EQ(imageio::loadPicture(path("t.png")), texture());
}

// After a failed save the dialog is handed a folder and a bare name, never a path it would join
// to its folder; a folder that has gone gives way to the remembered one.
TEST_F(LoadSaveTest, AfterAFailedSaveTheDialogGetsAFolderAndABareName) {
    prompts.saveAnswers = {path("a.bmp")};
    click(ui->button("saveButton"));
    const QString gone = path("fehlt");
    struct Case {
        QString folderThen; // made before the next dialog; empty: none
        QString expectedDir;
    };
    const Case cases[] = {{QString(), dir.path()}, {gone, gone}};
    for (const Case& c : cases) {
        prompts.saveAnswers = {gone + "/b.bmp"};
        prompts.errors.clear();
        click(ui->button("saveButton"));
        ASSERT_EQ(prompts.errors.size(), 1);
        if (!c.folderThen.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(c.folderThen));
        }
        click(ui->button("saveButton")); // cancelled
        EXPECT_EQ(prompts.saveRequests.back().fileName, "b.bmp");
        EXPECT_EQ(prompts.saveRequests.back().initialDir, c.expectedDir);
    }
}

// The load dialog takes over the save dialog's folder only while it has none of its own; the
// save dialog opens in the folder last used by either.
TEST_F(LoadSaveTest, TheDialogsTakeOverEachOthersFolderOnlyWhileTheirOwnIsEmpty) {
    struct Step {
        bool save; // else a load
        const char* folder;
        const char* openDir; // expected afterwards
        const char* saveDir;
    };
    const std::vector<std::vector<Step>> runs = {
        {{false, "a", "a", "a"}, {true, "b", "a", "b"}, {false, "c", "c", "c"}},
        {{true, "a", "a", "a"}, {false, "b", "b", "b"}, {true, "c", "b", "c"}}};
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::vector<Step>& run = runs[r];
        platform::ScriptedPrompts fresh;
        MainWindow started(fresh);
        MainWindowAccess access(started);
        started.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&started));
        for (const Step& step : run) {
            const QString folder = path(step.folder);
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString file = folder + QStringLiteral("/run%1.png").arg(r); // never asks
            if (step.save) {
                fresh.saveAnswers = {file};
                click(access.button("saveButton"));
            } else {
                QFile::copy(path("stein.png"), file);
                fresh.openAnswers = {file};
                click(access.button("loadTextureButton"));
            }
            ASSERT_TRUE(fresh.errors.isEmpty()) << fresh.errors.join('\n').toStdString();
            EXPECT_EQ(access.openDialog().initialDir, path(step.openDir)) << step.folder;
            EXPECT_EQ(access.saveDialog().initialDir, path(step.saveDir)) << step.folder;
        }
    }
}

// Ctrl+Alt+S writes the log of the texture as it stands beside the texture saved last, asking
// before it replaces one; before any save it says where the log would go.
TEST_F(LoadSaveTest, CtrlAltSSavesTheStampLogBesideTheSavedTexture) {
    const auto saveLog = [this] {
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    };
    prompts.openAnswers = {path("stein.png")};
    doubleClick(ui->slotButton(0));
    click(ui->button("stepButton"));
    click(ui->button("stepButton"));
    saveLog();
    EXPECT_EQ(prompts.warnings.back(), "Das Stempelprotokoll wird neben der Textur abgelegt. "
                                       "Bitte zuerst die Textur speichern (Strg+S).");

    prompts.saveAnswers = {path("wand.png")};
    click(ui->button("saveButton"));
    saveLog();
    const QString logPath = path("wand.stamps.json");
    editor::StampLog log = stamplog::loadStampLog(logPath, 1);
    ASSERT_EQ(log.stamps.size(), 2u);
    EXPECT_EQ(log.stamps[1].slotFile, "stein.png");
    EXPECT_EQ(log.width, texture().width());

    click(ui->button("undoButton"));
    prompts.confirmAnswers = {false};
    saveLog();
    EXPECT_EQ(prompts.confirmations.back(),
              "Bestätigen: " + logPath + "\r\nexistiert bereits. Überschreiben?");
    EXPECT_EQ(stamplog::loadStampLog(logPath, 1).stamps.size(), 2u);
    prompts.confirmAnswers = {true};
    saveLog();
    EXPECT_EQ(stamplog::loadStampLog(logPath, 1).stamps.size(), 1u);
}

// "Ende" with unsaved changes asks first: Abbrechen stays, Ja saves and ends, and a save that
// is called off keeps the window. With nothing unsaved, or after Nein, it ends at once.
TEST_F(LoadSaveTest, EndingWithUnsavedChangesAsksFirst) {
    const QString question =
        "Beenden: Die Textur wurde nicht gespeichert. Vor dem Beenden speichern?";
    struct Case {
        const char* name;
        bool changed;
        std::deque<platform::Answer> answers;
        QStringList saveAnswers;
        bool ends;
        const char* saved; // the file written, if any
    };
    const Case cases[] = {
        {"nothing unsaved", false, {}, {}, true, nullptr},
        {"Abbrechen", true, {platform::Answer::Cancel}, {}, false, nullptr},
        {"Nein", true, {platform::Answer::No}, {}, true, nullptr},
        {"Ja", true, {platform::Answer::Yes}, {path("ende.png")}, true, "ende.png"},
        {"Ja, then the dialog cancelled", true, {platform::Answer::Yes}, {}, false, nullptr},
    };
    for (const Case& c : cases) {
        platform::ScriptedPrompts fresh;
        MainWindow started(fresh);
        MainWindowAccess access(started);
        started.show();
        if (c.changed) {
            access.session().setPiece(flat(4, 4, editor::black));
            started.placePiece(10, 10);
        }
        fresh.askAnswers = c.answers;
        for (const QString& answer : c.saveAnswers) {
            fresh.saveAnswers.push_back(answer);
        }
        click(access.button("endButton"));
        EXPECT_EQ(fresh.questions, c.changed ? QStringList{question} : QStringList{}) << c.name;
        EXPECT_EQ(started.isVisible(), !c.ends) << c.name;
        if (c.saved != nullptr) {
            EXPECT_EQ(imageio::loadPicture(path(c.saved)).pixel(10, 10), editor::black);
        }
    }
}

// The title names the texture's file once it is loaded or saved, with Qt's changed mark.
TEST_F(LoadSaveTest, TheTitleNamesTheTexturesFileAndMarksChanges) {
    EXPECT_EQ(w().windowTitle(), "Tessarium");
    setPiece(flat(4, 4, editor::black));
    w().placePiece(5, 5);
    EXPECT_EQ(w().windowTitle(), "Tessarium");
    prompts.openAnswers = {path("stein.png")};
    click(ui->button("loadTextureButton"));
    EXPECT_EQ(w().windowTitle(), "stein.png[*] – Tessarium");
    EXPECT_FALSE(w().isWindowModified());
    prompts.openAnswers = {path("stein.png")};
    doubleClick(ui->slotButton(0)); // a slot is no change to the texture
    EXPECT_FALSE(w().isWindowModified());
    setPiece(flat(4, 4, editor::black));
    w().placePiece(5, 5);
    EXPECT_TRUE(w().isWindowModified());
    prompts.saveAnswers = {path("wand.jpg")};
    click(ui->button("saveButton"));
    EXPECT_EQ(w().windowTitle(), "wand.jpg[*] – Tessarium");
    EXPECT_FALSE(w().isWindowModified());
    EXPECT_EQ(ui->status("messageField"), "Gespeichert: " + path("wand.jpg") + " (300×200)");
}

// The save dialog proposes the texture's own file, never the piece loaded last into a slot;
// before the texture has a file, "textur.png" in the folder last used. Nein to the overwrite
// question offers the dialog again.
TEST_F(LoadSaveTest, TheSaveDialogProposesTheTexturesOwnFile) {
    const QString other = path("teile");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QFile::copy(path("stein.png"), other + "/blatt.png"));
    prompts.openAnswers = {other + "/blatt.png"};
    doubleClick(ui->slotButton(0));
    click(ui->button("saveButton")); // cancelled
    EXPECT_EQ(prompts.saveRequests.back().fileName, "textur.png");
    EXPECT_EQ(prompts.saveRequests.back().initialDir, other);

    prompts.openAnswers = {path("stein.png"), other + "/blatt.png"};
    click(ui->button("loadTextureButton"));
    doubleClick(ui->slotButton(1));
    click(ui->button("saveButton"));
    EXPECT_EQ(prompts.saveRequests.back().fileName, "stein.png");
    EXPECT_EQ(prompts.saveRequests.back().initialDir, dir.path());

    prompts.saveRequests.clear();
    prompts.saveAnswers = {path("stein.png"), path("neu.png")};
    prompts.confirmAnswers = {false};
    click(ui->button("saveButton"));
    ASSERT_EQ(prompts.saveRequests.size(), 2u);
    EXPECT_EQ(prompts.saveRequests[1].fileName, "stein.png");
    EXPECT_TRUE(QFile::exists(path("neu.png")));
    EXPECT_EQ(w().windowTitle(), "neu.png[*] – Tessarium");
}

// A log without stamps is saved only when the user says so; a saved log is named in the status
// line. After offset by half the log still holds every stamp, moved with the texture.
TEST_F(LoadSaveTest, AnEmptyStampLogAsksFirstAndOffsetKeepsTheLog) {
    const auto saveLog = [this] {
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    };
    prompts.saveAnswers = {path("wand.png")};
    click(ui->button("saveButton"));
    const QString logPath = path("wand.stamps.json");
    prompts.confirmAnswers = {false};
    saveLog();
    EXPECT_EQ(prompts.confirmations.back(),
              "Bestätigen: Das Protokoll enthält keine Stempel. Trotzdem speichern?");
    EXPECT_FALSE(QFile::exists(logPath));

    fillSlot(0, flat(8, 8, editor::black));
    click(ui->button("stepButton"));
    click(ui->button("stepButton"));
    const editor::StampLog before = ui->session().stampLog();
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    saveLog();
    const editor::StampLog log = stamplog::loadStampLog(logPath, 1);
    ASSERT_EQ(log.stamps.size(), 2u);
    EXPECT_EQ(log.stamps[0].x, (before.stamps[0].x + 128) % 256);
    EXPECT_EQ(log.stamps[1].y, (before.stamps[1].y + 128) % 256);
    EXPECT_EQ(ui->status("messageField"), "Protokoll gespeichert: " + logPath + " (2 Stempel)");
}
