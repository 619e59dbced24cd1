/*
 * Drives the main window's settings controls through the WindowTest helpers: the format and step
 * editors opened from their panels, the base colour and its coupling to the blend modes, clearing,
 * help, info and the "Stempel" window. Each test clicks or types into named widgets and then
 * checks the texture, the panel captions, the undo count (undoSteps, pushes) and what the scripted
 * prompts collected. A left click on a panel opens its editor, typing applies and closes it, and
 * Escape or a double click closes it without applying. A right click on a panel sets the format to
 * 960x710 at this window size and the step limit to none.
 */
#include "WindowFixture.h"

#include "editor/raster/AlphaMix.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// One typed format text and the texture size expected after it.
struct FormatCase {
    const char* text;
    int width; // 0: nothing changes
    int height;
};

} // namespace

// Every case starts from a known 17x19 texture, so a text that changes nothing shows as 17x19 and
// not as a size left over from the case before. Texts read as no size, such as "0", "", "x" or
// "300 ", give 960x710, the size a right click on the panel gives. Texts such as "300x" or "0x300"
// leave the texture as it is.
TEST_F(WindowTest, FormatEditorAppliesWhatWasTyped) {
    const FormatCase cases[] = {
        {"256x256", 256, 256}, {"300", 300, 300},     {"300x200", 300, 200}, {"0", 960, 710},
        {"0x0", 960, 710},     {"x", 960, 710},       {"abc", 960, 710},     {"", 960, 710},
        {"-5x5", 960, 710},    {"5x-5", 960, 710},    {"256X256", 960, 710}, {"300 ", 960, 710},
        {" 300", 300, 300},    {"300x", 0, 0},        {"x300", 0, 0},        {"0x300", 0, 0},
        {"-5x6", 0, 0},        {"256x256x256", 0, 0},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        click(ui->panel("formatPanel"));
        // Sets 17x19 and reads the undo count after it, so the count compared below holds only
        // this case's own snapshot.
        typeInto(ui->editor("formatEditor"), QStringLiteral("17x19"));
        const int before = undoSteps();
        click(ui->panel("formatPanel"));
        ASSERT_TRUE(ui->editor("formatEditor")->isVisible());
        // The editor reopens showing the size last applied, not the last text typed.
        EXPECT_EQ(ui->editor("formatEditor")->text(), "17x19");
        typeInto(ui->editor("formatEditor"), QString::fromUtf8(c.text));
        EXPECT_FALSE(ui->editor("formatEditor")->isVisible());
        // Width 0 means this case expects the 17x19 set above.
        const QSize expected = c.width ? QSize(c.width, c.height) : QSize(17, 19);
        EXPECT_EQ(QSize(texture().width(), texture().height()), expected);
        EXPECT_EQ(ui->image("textureImage")->size(), expected);
        EXPECT_EQ(ui->panel("formatPanel")->caption(),
                  QStringLiteral("%1x%2").arg(expected.width()).arg(expected.height()));
        // Only a case that applies a size records a snapshot. "256x256" after 17x19 adds one;
        // "300x" adds none.
        EXPECT_EQ(undoSteps(), before + (c.width ? 1 : 0));
    }
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

// Each refused text leaves 256x256, hides the editor and keeps only the start-up undo entry.
TEST_F(WindowTest, FormatEditorRefusesSizesItCannotHold) {
    for (const char* text : {"-5", "-3x-4", "16385x1", "9000x9000", "99999999999x2"}) {
        SCOPED_TRACE(text);
        prompts.warnings.clear();
        click(ui->panel("formatPanel"));
        typeInto(ui->editor("formatEditor"), QString::fromUtf8(text));
        // Every text here warns once, except "99999999999x2", which is refused without a warning.
        EXPECT_EQ(prompts.warnings.size(), std::string_view(text) == "99999999999x2" ? 0 : 1);
        EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
        EXPECT_EQ(texture().width(), 256);
        EXPECT_FALSE(ui->editor("formatEditor")->isVisible());
        EXPECT_EQ(undoSteps(), 1);
    }
}

TEST_F(WindowTest, FormatEditorKeepsNewAreaInTheBrushColourAndDiscardsOnDoubleClick) {
    // Clearing in 0x123456 first, so the new area and the old one share a colour the test can
    // check.
    ui->applyBaseColor(0x123456);
    click(ui->button("clearButton"));
    click(ui->panel("formatPanel"));
    typeInto(ui->editor("formatEditor"), QStringLiteral("300x260"));
    // (299, 259) lies outside the old 256x256, so this pixel comes from the enlargement and
    // carries the brush colour.
    EXPECT_EQ(texture().pixel(299, 259), 0x123456u);

    click(ui->panel("formatPanel"));
    ui->editor("formatEditor")->setText(QStringLiteral("50"));
    // A double click closes the editor, so "50" is never applied and the width stays 300.
    QTest::mouseDClick(ui->editor("formatEditor"), Qt::LeftButton);
    EXPECT_FALSE(ui->editor("formatEditor")->isVisible());
    EXPECT_EQ(texture().width(), 300);

    // With the editor closed, a right click applies 960x710 at once, to the texture as well as to
    // the caption.
    click(ui->panel("formatPanel"), Qt::RightButton);
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "960x710");
    EXPECT_EQ(texture().width(), 960);
}

TEST_F(WindowTest, StepEditorShowsALimitOrNone) {
    // "007" shows as "7"; zero, negative, unreadable and empty texts all show "oo", no limit.
    const std::pair<const char*, const char*> cases[] = {{"12", "12"}, {"007", "7"},  {"0", "oo"},
                                                         {"-3", "oo"}, {"abc", "oo"}, {"", "oo"}};
    for (const auto& [typed, caption] : cases) {
        click(ui->panel("stepPanel"));
        ASSERT_TRUE(ui->editor("stepEditor")->isVisible());
        typeInto(ui->editor("stepEditor"), QString::fromUtf8(typed));
        EXPECT_EQ(ui->panel("stepPanel")->caption(), caption) << typed;
        EXPECT_FALSE(ui->editor("stepEditor")->isVisible());
    }
    // A limit of 5 is set first, so the right click has a limit to drop back to "oo".
    click(ui->panel("stepPanel"));
    typeInto(ui->editor("stepEditor"), QStringLiteral("5"));
    click(ui->panel("stepPanel"), Qt::RightButton);
    EXPECT_EQ(ui->panel("stepPanel")->caption(), "oo");
}

// Escape closes an editor as its double click does: nothing is applied and no stale text stays.
TEST_F(WindowTest, EscapeClosesEitherEditorWithoutApplying) {
    const std::pair<const char*, const char*> editors[] = {{"formatPanel", "formatEditor"},
                                                           {"stepPanel", "stepEditor"}};
    for (const auto& [panel, edit] : editors) {
        // The caption is read before the editor opens, so it can be compared after Escape.
        const QString caption = ui->panel(panel)->caption();
        click(ui->panel(panel));
        ASSERT_TRUE(ui->editor(edit)->isVisible()) << edit;
        ui->editor(edit)->setText(QStringLiteral("50"));
        QTest::keyClick(ui->editor(edit), Qt::Key_Escape);
        EXPECT_FALSE(ui->editor(edit)->isVisible()) << edit;
        EXPECT_EQ(ui->panel(panel)->caption(), caption) << edit;
    }
    EXPECT_EQ(texture().width(), 256);
    // No snapshot: Escape applied nothing in either editor.
    EXPECT_EQ(pushes(), 0);
}

TEST_F(WindowTest, RightClickOnBaseColourTogglesBlackAndWhite) {
    struct Case {
        editor::Color before;
        editor::Color after;
    };
    // White and black swap. Other colours go to white or black: 0xC8C8C8 and 0x00FFFF go to white,
    // 0x646464 and 0x0000FF go to black.
    const Case cases[] = {{editor::white, editor::black}, {editor::black, editor::white},
                          {0xC8C8C8, editor::white},      {0x646464, editor::black},
                          {0x0000FF, editor::black},      {0x00FFFF, editor::white}};
    for (const Case& c : cases) {
        ui->applyBaseColor(c.before);
        click(ui->button("baseColorButton"), Qt::RightButton);
        EXPECT_EQ(ui->baseColor(), c.after) << std::hex << c.before;
        // The button's text colour is the opposite of the new base colour: black on white, white
        // on black.
        EXPECT_EQ(ui->button("baseColorButton")->fontColor(),
                  c.after == editor::white ? QColor(Qt::black) : QColor(Qt::white));
    }
}

// The window builds its controls as a form is read; a blend group that lets all go up would
// make placement fall back to a mode nobody chose.
TEST_F(WindowTest, ExactlyOneBlendModeIsDownAfterEveryClick) {
    const char* modes[] = {"copyMode", "darkerMode", "lighterMode"};
    for (const char* mode : modes) {
        // A second click on a mode already down must leave it down, not raise it.
        for (int clicks = 0; clicks < 2; ++clicks) {
            click(ui->toggle(mode));
            int down = 0;
            for (const char* other : modes) {
                down += ui->toggle(other)->isDown() ? 1 : 0;
            }
            EXPECT_EQ(down, 1) << mode << " clicked " << clicks + 1 << " times";
            EXPECT_TRUE(ui->toggle(mode)->isDown()) << mode;
        }
    }
}

TEST_F(WindowTest, BaseColourAndBlendModesStayCoupled) {
    // At start-up Dunkel is down on a white base.
    click(ui->button("baseColorButton"), Qt::RightButton); // white -> black while Dunkel is down
    EXPECT_TRUE(ui->toggle("lighterMode")->isDown());
    click(ui->button("baseColorButton"), Qt::RightButton);
    EXPECT_TRUE(ui->toggle("darkerMode")->isDown());

    // Choosing a mode also sets the base colour: lighter gives black, darker gives white, and copy
    // leaves it as it is.
    click(ui->toggle("lighterMode"));
    EXPECT_EQ(ui->baseColor(), editor::black);
    click(ui->toggle("darkerMode"));
    EXPECT_EQ(ui->baseColor(), editor::white);
    click(ui->toggle("copyMode"));
    EXPECT_EQ(ui->baseColor(), editor::white);

    click(ui->toggle("lighterMode")); // base colour black now
    // The scripted colour dialog answers white on its next request.
    prompts.colorAnswers = {editor::white};
    click(ui->button("baseColorButton"));
    // The dialog is asked with the current base colour, black here.
    EXPECT_EQ(prompts.colorRequests.back(), editor::black);
    // Picking white swaps the mode to Dunkel, just as the right click did.
    EXPECT_TRUE(ui->toggle("darkerMode")->isDown());

    click(ui->toggle("lighterMode"));
    // 0xFEFEFE is neither black nor white, so the lighter mode that is down stays down.
    prompts.colorAnswers = {0xFEFEFE};
    click(ui->button("baseColorButton"));
    EXPECT_TRUE(ui->toggle("lighterMode")->isDown());
    EXPECT_EQ(ui->baseColor(), 0xFEFEFEu);

    // colorAnswers is empty after the last request.
    click(ui->button("baseColorButton")); // cancelled
    EXPECT_EQ(ui->baseColor(), 0xFEFEFEu);
}

TEST_F(WindowTest, ClearEndsThePreviewAndPushesOneSnapshot) {
    click(ui->toggle("parquetButton"));
    ASSERT_TRUE(ui->image("parquetImage")->isVisible());
    ui->applyBaseColor(0x00FF00);
    click(ui->button("clearButton"));
    EXPECT_FALSE(ui->toggle("parquetButton")->isDown());
    EXPECT_FALSE(ui->image("parquetImage")->isVisible());
    EXPECT_EQ(texture(), editor::Bitmap(256, 256, 0x00FF00));
    // Two entries: the start-up one and the snapshot the clear pushed.
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(WindowTest, HelpShowsTheDocumentOrWarns) {
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessarium.rtf"));
    // The file is removed first, so the first click is certain to find none.
    QFile::remove(path);
    click(ui->toggle("helpButton"));
    EXPECT_EQ(prompts.warnings, QStringList{"Hilfe-Datei 'Tessarium.rtf' nicht vorhanden!"});
    // The button stays down after the warning, and only the next click raises it.
    EXPECT_TRUE(ui->toggle("helpButton")->isDown());
    EXPECT_FALSE(ui->helpViewer()->isVisible());
    click(ui->toggle("helpButton"));
    EXPECT_FALSE(ui->toggle("helpButton")->isDown());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Minimal RTF with a bold group; read as plain text it gives "Hallo Welt".
    file.write("{\\rtf1 Hallo {\\b Welt}\\par}");
    file.close();
    click(ui->toggle("helpButton"));
    EXPECT_TRUE(ui->helpViewer()->isVisible());
    EXPECT_TRUE(ui->helpViewer()->toPlainText().contains("Hallo Welt"));
    click(ui->toggle("helpButton"));
    EXPECT_FALSE(ui->helpViewer()->isVisible());
    QFile::remove(path);
}

TEST_F(WindowTest, InfoShowsWhileHeldAndReformsItsTextOnce) {
    const QString before = ui->infoLabel()->text();
    ASSERT_TRUE(before.contains(" (c) "));
    // The panel shows only while the button is held down.
    press(ui->button("infoButton"), Qt::LeftButton);
    EXPECT_TRUE(ui->panel("infoPanel")->isVisible());
    const QString after = ui->infoLabel()->text();
    // The first showing turns " (c) " into a line break followed by ©.
    EXPECT_EQ(after, QString(before).replace(" (c) ", "\r\n\u00A9 "));
    QTest::mouseRelease(ui->button("infoButton"), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(ui->panel("infoPanel")->isVisible());
    // A second showing leaves the text as the first one made it; it is reformed only once.
    click(ui->button("infoButton"));
    EXPECT_EQ(ui->infoLabel()->text(), after);
}

// A window narrower than its column leaves the view without area: the view size is then none,
// and nothing of the core's own wording reaches the user.
TEST_F(WindowTest, ANarrowWindowGivesNoViewSizeAndNoEnglishMessage) {
    // layoutWindow applies the 100 px width, which leaves the texture area at width 0.
    w().resize(100, 300);
    ui->layoutWindow();
    EXPECT_EQ(ui->panel("textureArea")->width(), 0);
    // A right click, a typed "0" and the preview each need the view size, which is none here.
    click(ui->panel("formatPanel"), Qt::RightButton);
    click(ui->panel("formatPanel"));
    typeInto(ui->editor("formatEditor"), QStringLiteral("0"));
    click(ui->toggle("parquetButton"));
    // Any text reaching prompts.errors is printed, so a failure shows the message that came
    // through.
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    EXPECT_FALSE(ui->editor("formatEditor")->isVisible());
    EXPECT_EQ(texture().width(), 256);
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
    // Nothing was applied, so nothing was recorded.
    EXPECT_EQ(pushes(), 0);
}

// F6 opens and closes "Stempel"; its cut-out is written into the model at once and shows on
// the slot buttons, while the slot keeps its picture.
TEST_F(WindowTest, StempelWindowOpensWithF6AndWritesTheCutOut) {
    auto* stamp = ui->control<QWidget>("stampWindow");
    EXPECT_FALSE(stamp->isVisible());
    QTest::keyClick(window.get(), Qt::Key_F6);
    EXPECT_TRUE(stamp->isVisible());
    // Beside the main window where the screen has room for it.
    EXPECT_GT(stamp->frameGeometry().left(), window->frameGeometry().right());

    const editor::Color green = 0x20A040;
    const editor::Bitmap stone = flat(4, 4, green);
    fillSlot(0, stone);
    // Scripted answer for the key colour dialog that the button opens.
    prompts.colorAnswers.push_back(green);
    click(ui->control<QPushButton>("keyColorButton"));
    ui->control<QCheckBox>("cutOutCheck")->setChecked(true);
    ui->control<QSpinBox>("keyToleranceBox")->setValue(12);
    ui->control<QSpinBox>("softEdgeBox")->setValue(2);
    // Each box writes into the session's settings as soon as it changes; no confirmation step is
    // needed.
    const editor::CutOut& cutOut = ui->session().settings().cutOut;
    EXPECT_TRUE(cutOut.on);
    EXPECT_EQ(cutOut.key, green);
    EXPECT_EQ(cutOut.tolerance, 12);
    EXPECT_EQ(cutOut.softEdge, 2);
    // The slot keeps the opaque stone, while its button's picture shows the green key cut out:
    // alpha 0 at its first pixel.
    EXPECT_EQ(ui->slotPicture(0), stone);
    EXPECT_EQ(editor::pixelAlpha(ui->slotButton(0)->picture().row(0)[0]), 0u);

    QTest::keyClick(ui->control<QSpinBox>("softEdgeBox"), Qt::Key_F6); // from a box too
    EXPECT_FALSE(stamp->isVisible());
    stamp->move(30, 40); // where the user moved it, it opens again
    QTest::keyClick(window.get(), Qt::Key_F6);
    EXPECT_EQ(stamp->pos(), QPoint(30, 40));
}

// Escape closes "Stempel"; the main window's keys work from its boxes, whose own undo gives way
// to the texture's.
TEST_F(WindowTest, StempelWindowClosesWithEscapeAndPassesTheMainWindowsKeys) {
    auto* stamp = ui->control<QWidget>("stampWindow");
    QTest::keyClick(window.get(), Qt::Key_F6);
    auto* angle = ui->control<QSpinBox>("angleBox");
    // Escape reaches the window from the angle box and closes it.
    QTest::keyClick(angle, Qt::Key_Escape);
    EXPECT_FALSE(stamp->isVisible());

    QTest::keyClick(window.get(), Qt::Key_F6);
    // A black pixel plus a recorded snapshot give Ctrl+Z a step to take back.
    editTexture([](editor::Bitmap& t) { t.setPixel(0, 0, editor::black); });
    w().recordSnapshot();
    angle->setValue(12);
    // Ctrl+Z in the box undoes the texture and leaves the box's own value at 12.
    QTest::keyClick(angle, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texture().pixel(0, 0), editor::white);
    EXPECT_EQ(angle->value(), 12);
    // F5 from the box toggles the main window's preview.
    QTest::keyClick(angle, Qt::Key_F5);
    EXPECT_TRUE(ui->toggle("parquetButton")->isDown());
    QTest::keyClick(angle, Qt::Key_Up); // the box's own keys stay its own
    EXPECT_EQ(angle->value(), 13);
    EXPECT_TRUE(stamp->isVisible());
}

// Grouped as Form, Farbe, Verteilung, Freistellen; the weights numbered 01-10 and laid out as
// the slot buttons, two side by side; the names those of the command line.
TEST_F(WindowTest, StempelWindowGroupsItsSettingsAndNumbersTheWeightsAsTheSlots) {
    auto* stamp = ui->control<QWidget>("stampWindow");
    QStringList titles;
    // Titles are gathered in child order, so the comparison below also checks the order of the
    // groups.
    for (const QGroupBox* group : stamp->findChildren<QGroupBox*>()) {
        titles << group->title();
    }
    EXPECT_EQ(titles, (QStringList{"Form", "Farbe", "Verteilung", "Freistellen"}));
    stamp->show();
    // Finds the label whose buddy is the slot's weight box, or returns nullptr when none is.
    const auto labelOf = [&](int slot) {
        const auto* box = ui->control<QSpinBox>(QStringLiteral("weightBox%1").arg(slot));
        for (const QLabel* label : stamp->findChildren<QLabel*>()) {
            if (label->buddy() == box) {
                return label;
            }
        }
        return static_cast<const QLabel*>(nullptr);
    };
    for (int slot = 1; slot <= 10; ++slot) {
        ASSERT_NE(labelOf(slot), nullptr) << slot;
        // Two digits with a leading zero: slot 3 reads "03", slot 10 reads "10".
        EXPECT_EQ(labelOf(slot)->text(), QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0')));
    }
    // Slots 1 and 2 share a row, 2 to the right of 1; slot 3 starts the next row, below 1.
    EXPECT_EQ(labelOf(2)->y(), labelOf(1)->y());
    EXPECT_GT(labelOf(2)->x(), labelOf(1)->x());
    EXPECT_EQ(labelOf(3)->x(), labelOf(1)->x());
    EXPECT_GT(labelOf(3)->y(), labelOf(1)->y());
    EXPECT_TRUE(ui->control<QSpinBox>("keyToleranceBox")->toolTip().contains("--key-tolerance"));
    EXPECT_TRUE(ui->control<QSpinBox>("freeToleranceBox")->toolTip().contains("--tolerance"));
}

// A size range "von" above "bis" never reaches the model; left so, the box goes back and says
// why. "Standard" sets every stamp setting back to off.
TEST_F(WindowTest, StempelWindowRefusesAnInvertedSizeRangeAndResetsToStandard) {
    auto* least = ui->control<QSpinBox>("scaleMinBox");
    auto* most = ui->control<QSpinBox>("scaleMaxBox");
    // The maximum is set first, so 120 lies within range and reaches the model.
    most->setValue(150);
    least->setValue(120);
    EXPECT_EQ(ui->session().stampSettings().variation.scaleMin, 120);
    // 200 exceeds the maximum of 150, so the model keeps 120 while the box still shows 200.
    least->setValue(200);
    EXPECT_EQ(ui->session().stampSettings().variation.scaleMin, 120);
    // Finishing the edit is what turns the box back and issues the warning.
    emit least->editingFinished();
    EXPECT_EQ(least->value(), 120);
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(prompts.warnings.front().startsWith("Größe von (200 %) liegt über Größe bis"));

    ui->control<QSpinBox>("angleBox")->setValue(30);
    ui->control<QSpinBox>("weightBox4")->setValue(0);
    ui->control<QSpinBox>("coverageBox")->setValue(40);
    ui->control<QCheckBox>("cutOutCheck")->setChecked(true);
    ui->control<QSpinBox>("softEdgeBox")->setValue(3);
    prompts.colorAnswers.push_back(0x20A040);
    click(ui->control<QPushButton>("keyColorButton"));
    // Every setting changed above is reset by this one click.
    click(ui->control<QPushButton>("defaultsButton"));
    const editor::StampSettings standard;
    const editor::StampSettings& now = ui->session().stampSettings();
    EXPECT_EQ(now.variation.angle, standard.variation.angle);
    EXPECT_EQ(now.variation.scaleMin, standard.variation.scaleMin);
    EXPECT_EQ(now.variation.scaleMax, standard.variation.scaleMax);
    EXPECT_EQ(now.weights, standard.weights);
    // Coverage is compared with 0 directly, not with a default-constructed value.
    EXPECT_EQ(now.coverage, 0);
    const editor::CutOut& cutOut = ui->session().settings().cutOut;
    EXPECT_FALSE(cutOut.on);
    EXPECT_EQ(cutOut.softEdge, 0);
    EXPECT_EQ(cutOut.key, editor::CutOut{}.key);
    // Both size boxes show 100 after the reset.
    EXPECT_EQ(least->value(), 100);
    EXPECT_EQ(most->value(), 100);
}
