/*
 * Checks the main window right after the fixture builds it, then the pixel geometry of its
 * controls. The start-up test covers the initial texture, base colour, panel captions, toggle
 * states, hidden overlays and undo ring. The layout tests compare exact rectangles: the texture
 * area fills the left side, a 120-pixel column holds every control, and the status line sits
 * beneath both. The resize test puts the window back with restoreStartSize, and the last test
 * forces a zero-area texture through layoutWindow.
 */
#include "WindowFixture.h"

#include <QLabel>
#include <QTextEdit>

TEST_F(WindowTest, StartsWithTheDocumentedState) {
    EXPECT_EQ(w().windowTitle(), "Tessarium");
    EXPECT_EQ(texture().width(), 256);
    EXPECT_EQ(texture().height(), 256);
    // Comparing the whole bitmap checks every pixel, not only the size.
    EXPECT_EQ(texture(), editor::Bitmap(256, 256, editor::white));
    EXPECT_EQ(ui->baseColor(), editor::white);
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
    EXPECT_EQ(ui->panel("stepPanel")->caption(), "oo");
    EXPECT_TRUE(ui->piece().empty());
    // Slot indices run 0 to 9, and every slot starts empty and unchecked.
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(ui->slotPicture(k).empty());
        EXPECT_FALSE(ui->slotButton(k)->isChecked());
    }
    // Each toggle is paired with its expected checked state; only seamlessToggle and darkerMode
    // start down.
    const std::vector<std::pair<widgets::ToggleButton*, bool>> toggles = {
        {ui->toggle("mirrorToggle"), false},        {ui->toggle("rotateToggle"), false},
        {ui->toggle("seamlessToggle"), true},       {ui->toggle("copyMode"), false},
        {ui->toggle("darkerMode"), true},           {ui->toggle("lighterMode"), false},
        {ui->toggle("randomFillButton"), false},    {ui->toggle("freeFillButton"), false},
        {ui->toggle("remainingFillButton"), false}, {ui->toggle("parquetButton"), false},
        {ui->toggle("helpButton"), false}};
    for (const auto& [button, down] : toggles) {
        // Streaming the caption names the failing toggle in the message.
        EXPECT_EQ(button->isChecked(), down) << button->caption().toStdString();
    }
    EXPECT_FALSE(ui->editor("formatEditor")->isVisible());
    EXPECT_FALSE(ui->editor("stepEditor")->isVisible());
    EXPECT_FALSE(ui->helpViewer()->isVisible());
    EXPECT_FALSE(ui->panel("infoPanel")->isVisible());
    EXPECT_FALSE(ui->image("parquetImage")->isVisible());
    EXPECT_FALSE(ui->image("pieceImage")->isVisible());
    // Index 0 with a count of 1 means the ring holds a single snapshot, so neither undo nor redo
    // has anything to step to.
    EXPECT_EQ(ui->undoRing()->index(), 0);
    EXPECT_EQ(ui->undoRing()->count(), 1);
}

// The status line is added below the window's area, which keeps its layout above it.
TEST_F(WindowTest, OpensAtTheDefaultGeometry) {
    // The height is 714 for the window's area plus 20 for the status line placed at y 714.
    EXPECT_EQ(w().size(), QSize(1084, 734));
    EXPECT_EQ(ui->control<QWidget>("statusLine")->geometry(), QRect(0, 714, 1084, 20));
    // The area is inset by 2 on each side: 2 + 960 + 2 = 964, where the column starts, and 714 - 2
    // - 2 = 710.
    EXPECT_EQ(ui->panel("textureArea")->geometry(), QRect(2, 2, 960, 710));
    EXPECT_EQ(ui->panel("column")->geometry(), QRect(964, 0, 120, 714));
    // The info panel keeps 233 + 30 pixels from the column's left edge: 964 - 263 = 701.
    EXPECT_EQ(ui->panel("infoPanel")->pos(), QPoint(701, 20));
    EXPECT_EQ(ui->infoLabel()->pos(), QPoint(6, 10));
    // QRect::bottom is top + height - 1, so the +1 gives the end button's lower edge: 688 + 24 =
    // 712, two pixels above the column's 714.
    EXPECT_EQ(ui->button("endButton")->geometry().bottom() + 1, 712);
    EXPECT_EQ(ui->helpViewer()->geometry(), ui->panel("textureArea")->geometry());
    EXPECT_EQ(ui->image("textureImage")->geometry(), QRect(0, 0, 256, 256));
}

TEST_F(WindowTest, ColumnRowsSitAtTheirPlaces) {
    // Rectangles are relative to each parent; slots form two 58-pixel columns from y 26, so slot 9
    // sits in row 4 at 26 + 4 * 58 = 258, and each editor sits 2 pixels inside its panel, 4
    // narrower (116 - 4, 47 - 4).
    const std::vector<std::pair<QWidget*, QRect>> rows = {
        {ui->button("loadTextureButton"), {2, 2, 116, 24}},
        {ui->slotButton(0), {2, 26, 58, 58}},
        {ui->slotButton(1), {60, 26, 58, 58}},
        {ui->slotButton(9), {60, 258, 58, 58}},
        {ui->toggle("mirrorToggle"), {2, 316, 58, 24}},
        {ui->panel("formatPanel"), {2, 340, 116, 24}},
        {ui->toggle("seamlessToggle"), {2, 364, 116, 24}},
        {ui->toggle("copyMode"), {2, 388, 40, 24}},
        {ui->toggle("darkerMode"), {42, 388, 47, 24}},
        {ui->toggle("lighterMode"), {89, 388, 29, 24}},
        {ui->button("baseColorButton"), {2, 412, 116, 24}},
        {ui->button("clearButton"), {2, 436, 116, 24}},
        {ui->button("stepButton"), {2, 460, 69, 24}},
        {ui->panel("stepPanel"), {71, 460, 47, 24}},
        {ui->toggle("randomFillButton"), {2, 484, 116, 36}},
        {ui->toggle("freeFillButton"), {2, 520, 116, 36}},
        {ui->toggle("remainingFillButton"), {2, 556, 116, 24}},
        {ui->button("undoButton"), {2, 580, 58, 24}},
        {ui->button("redoButton"), {60, 580, 58, 24}},
        {ui->toggle("parquetButton"), {2, 604, 116, 36}},
        {ui->button("copyButton"), {2, 640, 116, 24}},
        {ui->button("saveButton"), {2, 664, 116, 24}},
        {ui->button("infoButton"), {2, 688, 24, 24}},
        {ui->toggle("helpButton"), {26, 688, 46, 24}},
        {ui->button("endButton"), {72, 688, 46, 24}},
        {ui->editor("formatEditor"), {2, 2, 112, 20}},
        {ui->editor("stepEditor"), {2, 2, 43, 20}}};
    for (const auto& [control, expected] : rows) {
        EXPECT_EQ(control->geometry(), expected) << control->objectName().toStdString();
    }
}

// The column keeps its 120 width at the right edge, 1300 - 120 = 1180, and its height follows 820
// - 20 = 800; the area takes the rest minus its 4-pixel inset, while the texture image stays 256
// square.
TEST_F(WindowTest, ResizingKeepsTheColumnAndGrowsTheDisplay) {
    w().resize(1300, 820);
    EXPECT_EQ(ui->panel("column")->geometry(), QRect(1180, 0, 120, 800));
    EXPECT_EQ(ui->button("loadTextureButton")->geometry(), QRect(2, 2, 116, 24));
    EXPECT_EQ(ui->panel("textureArea")->size(), QSize(1176, 796));
    EXPECT_EQ(ui->panel("infoPanel")->pos(), QPoint(1180 - 233 - 30, 20));
    EXPECT_EQ(ui->image("textureImage")->size(), QSize(256, 256));

    ui->restoreStartSize();
    EXPECT_EQ(w().size(), QSize(1084, 734));
    EXPECT_EQ(ui->panel("textureArea")->size(), QSize(960, 710));
}

// A texture image with no area is given the whole view, 960 by 710, and the format caption follows
// the new size.
TEST_F(WindowTest, ZeroAreaTextureTakesTheViewSizeAtTheNextLayout) {
    ui->image("textureImage")->setGeometry(0, 0, 0, 0);
    ui->layoutWindow();
    EXPECT_EQ(ui->image("textureImage")->size(), QSize(960, 710));
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "960x710");
}
