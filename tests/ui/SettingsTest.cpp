#include "WindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextEdit>

namespace {

struct FormatCase {
    const char* text;
    int width; // 0: nothing changes
    int height;
};

} // namespace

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
        click(w().pFmt);
        typeInto(w().eFmt, QStringLiteral("17x19"));
        const int before = undoSteps();
        click(w().pFmt);
        ASSERT_TRUE(w().eFmt->isVisible());
        EXPECT_EQ(w().eFmt->text(), "17x19");
        typeInto(w().eFmt, QString::fromUtf8(c.text));
        EXPECT_FALSE(w().eFmt->isVisible());
        const QSize expected = c.width ? QSize(c.width, c.height) : QSize(17, 19);
        EXPECT_EQ(QSize(texture().width(), texture().height()), expected);
        EXPECT_EQ(w().iBld->size(), expected);
        EXPECT_EQ(w().pFmt->caption(),
                  QStringLiteral("%1x%2").arg(expected.width()).arg(expected.height()));
        EXPECT_EQ(undoSteps(), before + (c.width ? 1 : 0));
    }
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

TEST_F(WindowTest, FormatEditorRefusesSizesItCannotHold) {
    for (const char* text : {"-5", "-3x-4", "16385x1", "9000x9000", "99999999999x2"}) {
        SCOPED_TRACE(text);
        prompts.warnings.clear();
        click(w().pFmt);
        typeInto(w().eFmt, QString::fromUtf8(text));
        EXPECT_EQ(prompts.warnings.size(), std::string_view(text) == "99999999999x2" ? 0 : 1);
        EXPECT_EQ(w().pFmt->caption(), "256x256");
        EXPECT_EQ(texture().width(), 256);
        EXPECT_FALSE(w().eFmt->isVisible());
        EXPECT_EQ(undoSteps(), 1);
    }
}

TEST_F(WindowTest, FormatEditorKeepsNewAreaInTheBrushColourAndDiscardsOnDoubleClick) {
    w().applyBaseColor(0x123456);
    click(w().bDel);
    click(w().pFmt);
    typeInto(w().eFmt, QStringLiteral("300x260"));
    EXPECT_EQ(texture().pixel(299, 259), 0x123456u);

    click(w().pFmt);
    w().eFmt->setText(QStringLiteral("50"));
    QTest::mouseDClick(w().eFmt, Qt::LeftButton);
    EXPECT_FALSE(w().eFmt->isVisible());
    EXPECT_EQ(texture().width(), 300);

    w().pFmtMouseDown(w().pFmt, platform::MouseButton::Right, {}, 0, 0);
    EXPECT_EQ(w().pFmt->caption(), "960x710");
    EXPECT_EQ(texture().width(), 960);
}

TEST_F(WindowTest, StepEditorShowsALimitOrNone) {
    const std::pair<const char*, const char*> cases[] = {{"12", "12"}, {"007", "7"},  {"0", "oo"},
                                                         {"-3", "oo"}, {"abc", "oo"}, {"", "oo"}};
    for (const auto& [typed, caption] : cases) {
        click(w().pStp);
        ASSERT_TRUE(w().eStp->isVisible());
        typeInto(w().eStp, QString::fromUtf8(typed));
        EXPECT_EQ(w().pStp->caption(), caption) << typed;
        EXPECT_FALSE(w().eStp->isVisible());
    }
    click(w().pStp);
    typeInto(w().eStp, QStringLiteral("5"));
    click(w().pStp, Qt::RightButton);
    EXPECT_EQ(w().pStp->caption(), "oo");
}

TEST_F(WindowTest, RightClickOnBaseColourTogglesBlackAndWhite) {
    struct Case {
        editor::Color before;
        editor::Color after;
    };
    const Case cases[] = {{editor::clWhite, editor::clBlack}, {editor::clBlack, editor::clWhite},
                          {0xC8C8C8, editor::clWhite},        {0x646464, editor::clBlack},
                          {0x0000FF, editor::clBlack},        {0x00FFFF, editor::clWhite}};
    for (const Case& c : cases) {
        w().applyBaseColor(c.before);
        click(w().bCol, Qt::RightButton);
        EXPECT_EQ(w().baseColor(), c.after) << std::hex << c.before;
        EXPECT_EQ(w().bCol->fontColor(),
                  c.after == editor::clWhite ? QColor(Qt::black) : QColor(Qt::white));
    }
}

TEST_F(WindowTest, BaseColourAndBlendModesStayCoupled) {
    click(w().bCol, Qt::RightButton); // white -> black while Dunkel is down
    EXPECT_TRUE(w().bMax->Down());
    click(w().bCol, Qt::RightButton);
    EXPECT_TRUE(w().bMin->Down());

    click(w().bMax);
    EXPECT_EQ(w().baseColor(), editor::clBlack);
    click(w().bMin);
    EXPECT_EQ(w().baseColor(), editor::clWhite);
    click(w().bCop);
    EXPECT_EQ(w().baseColor(), editor::clWhite);

    click(w().bMax); // base colour black now
    prompts.colorAnswers = {editor::clWhite};
    click(w().bCol);
    EXPECT_EQ(prompts.colorRequests.back(), editor::clBlack);
    EXPECT_TRUE(w().bMin->Down());

    click(w().bMax);
    prompts.colorAnswers = {0xFEFEFE};
    click(w().bCol);
    EXPECT_TRUE(w().bMax->Down());
    EXPECT_EQ(w().baseColor(), 0xFEFEFEu);

    click(w().bCol); // cancelled
    EXPECT_EQ(w().baseColor(), 0xFEFEFEu);
}

TEST_F(WindowTest, ClearEndsThePreviewAndPushesOneSnapshot) {
    click(w().bTst);
    ASSERT_TRUE(w().iTst->isVisible());
    w().applyBaseColor(0x00FF00);
    click(w().bDel);
    EXPECT_FALSE(w().bTst->Down());
    EXPECT_FALSE(w().iTst->isVisible());
    EXPECT_EQ(texture(), editor::Bitmap(256, 256, 0x00FF00));
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(WindowTest, HelpShowsTheDocumentOrWarns) {
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessarium.rtf"));
    QFile::remove(path);
    click(w().bHlp);
    EXPECT_EQ(prompts.warnings, QStringList{"Hilfe-Datei 'Tessarium.rtf' nicht vorhanden!"});
    EXPECT_TRUE(w().bHlp->Down());
    EXPECT_FALSE(w().eHlp->isVisible());
    click(w().bHlp);
    EXPECT_FALSE(w().bHlp->Down());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 Hallo {\\b Welt}\\par}");
    file.close();
    click(w().bHlp);
    EXPECT_TRUE(w().eHlp->isVisible());
    EXPECT_TRUE(w().eHlp->toPlainText().contains("Hallo Welt"));
    click(w().bHlp);
    EXPECT_FALSE(w().eHlp->isVisible());
    QFile::remove(path);
}

TEST_F(WindowTest, InfoShowsWhileHeldAndReformsItsTextOnce) {
    const QString before = w().lInf->text();
    ASSERT_TRUE(before.contains(" (c) "));
    press(w().bInf, Qt::LeftButton);
    EXPECT_TRUE(w().pInf->isVisible());
    const QString after = w().lInf->text();
    EXPECT_EQ(after, QString(before).replace(" (c) ", "\r\n\u00A9 "));
    QTest::mouseRelease(w().bInf, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_FALSE(w().pInf->isVisible());
    click(w().bInf);
    EXPECT_EQ(w().lInf->text(), after);
}
