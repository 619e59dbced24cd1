#include "WindowFixture.h"

#include <QLabel>
#include <QTextEdit>

TEST_F(WindowTest, StartsWithTheDocumentedState) {
    EXPECT_EQ(w().windowTitle(), "Tessarium");
    EXPECT_EQ(texture().width(), 256);
    EXPECT_EQ(texture().height(), 256);
    EXPECT_EQ(texture(), editor::Bitmap(256, 256, editor::clWhite));
    EXPECT_EQ(w().baseColor(), editor::clWhite);
    EXPECT_EQ(w().pFmt->caption(), "256x256");
    EXPECT_EQ(w().pStp->caption(), "oo");
    EXPECT_TRUE(w().piece().empty());
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(w().slotImage(k)->picture().empty());
        EXPECT_FALSE(w().slotButton(k)->Down());
    }
    const std::vector<std::pair<TGroupColorButton*, bool>> toggles = {
        {w().bMir, false}, {w().bRot, false}, {w().bKch, true},  {w().bCop, false},
        {w().bMin, true},  {w().bMax, false}, {w().bSet, false}, {w().bFre, false},
        {w().bRst, false}, {w().bTst, false}, {w().bHlp, false}};
    for (const auto& [button, down] : toggles) {
        EXPECT_EQ(button->Down(), down) << button->caption().toStdString();
    }
    EXPECT_FALSE(w().eFmt->isVisible());
    EXPECT_FALSE(w().eStp->isVisible());
    EXPECT_FALSE(w().eHlp->isVisible());
    EXPECT_FALSE(w().pInf->isVisible());
    EXPECT_FALSE(w().iTst->isVisible());
    EXPECT_FALSE(w().iTmp->isVisible());
    EXPECT_EQ(w().undoRing->index(), 0);
    EXPECT_EQ(w().undoRing->count(), 1);
}

TEST_F(WindowTest, OpensAtTheDefaultGeometry) {
    EXPECT_EQ(w().size(), QSize(1084, 714));
    EXPECT_EQ(w().rBld->geometry(), QRect(2, 2, 960, 710));
    EXPECT_EQ(w().pBtn->geometry(), QRect(964, 0, 120, 714));
    EXPECT_EQ(w().pInf->pos(), QPoint(701, 20));
    EXPECT_EQ(w().lInf->pos(), QPoint(6, 10));
    EXPECT_EQ(w().bEnd->geometry().bottom() + 1, 712);
    EXPECT_EQ(w().eHlp->geometry(), w().rBld->geometry());
    EXPECT_EQ(w().iBld->geometry(), QRect(0, 0, 256, 256));
}

TEST_F(WindowTest, ColumnRowsSitAtTheirPlaces) {
    const std::vector<std::pair<QWidget*, QRect>> rows = {
        {w().bLad, {2, 2, 116, 24}},   {w().bM01, {2, 26, 58, 58}},   {w().bM02, {60, 26, 58, 58}},
        {w().bM10, {60, 258, 58, 58}}, {w().bMir, {2, 316, 58, 24}},  {w().pFmt, {2, 340, 116, 24}},
        {w().bKch, {2, 364, 116, 24}}, {w().bCop, {2, 388, 40, 24}},  {w().bMin, {42, 388, 47, 24}},
        {w().bMax, {89, 388, 29, 24}}, {w().bCol, {2, 412, 116, 24}}, {w().bDel, {2, 436, 116, 24}},
        {w().bStp, {2, 460, 69, 24}},  {w().pStp, {71, 460, 47, 24}}, {w().bSet, {2, 484, 116, 36}},
        {w().bFre, {2, 520, 116, 36}}, {w().bRst, {2, 556, 116, 24}}, {w().bUdo, {2, 580, 58, 24}},
        {w().bRdo, {60, 580, 58, 24}}, {w().bTst, {2, 604, 116, 36}}, {w().bZab, {2, 640, 116, 24}},
        {w().bSav, {2, 664, 116, 24}}, {w().bInf, {2, 688, 24, 24}},  {w().bHlp, {26, 688, 46, 24}},
        {w().bEnd, {72, 688, 46, 24}}, {w().eFmt, {2, 2, 112, 20}},   {w().eStp, {2, 2, 43, 20}}};
    for (const auto& [control, expected] : rows) {
        EXPECT_EQ(control->geometry(), expected) << control->objectName().toStdString();
    }
}

TEST_F(WindowTest, ResizingKeepsTheColumnAndGrowsTheDisplay) {
    w().resize(1300, 800);
    EXPECT_EQ(w().pBtn->geometry(), QRect(1180, 0, 120, 800));
    EXPECT_EQ(w().bLad->geometry(), QRect(2, 2, 116, 24));
    EXPECT_EQ(w().rBld->size(), QSize(1176, 796));
    EXPECT_EQ(w().pInf->pos(), QPoint(1180 - 233 - 30, 20));
    EXPECT_EQ(w().iBld->size(), QSize(256, 256));

    w().rBldDblClick(w().rBld);
    EXPECT_EQ(w().size(), QSize(1084, 714));
    EXPECT_EQ(w().rBld->size(), QSize(960, 710));
}

TEST_F(WindowTest, ZeroAreaTextureTakesTheViewSizeAtTheNextLayout) {
    w().iBld->setBounds(0, 0, 0, 0);
    w().FormResize(&w());
    EXPECT_EQ(w().iBld->size(), QSize(960, 710));
    EXPECT_EQ(w().pFmt->caption(), "960x710");
}
