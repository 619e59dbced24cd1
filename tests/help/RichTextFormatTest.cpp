/*
 * Checks that character switches, groups, half-point font sizes, colour-table colours and
 * paragraph controls turn into the matching Qt formats. Each run is found by its first occurrence.
 * Closing a group must restore the outer format, \plain must clear every switch, and reading must
 * replace any earlier document content.
 */
#include "RichTextFixture.h"

#include <QColor>
#include <QFont>
#include <QTextBlockFormat>

namespace {

using RichTextFormat = RichTextFixture;

TEST_F(RichTextFormat, SwitchesMarkTheirRuns) {
    read(R"({\rtf1 plain \b bold\b0  \i italic\i0  \ul under\ulnone  \ul line\ul0  )"
         R"(\b\i\ul all\plain  reset})");
    EXPECT_EQ(text(), "plain bold italic under line all reset");
    struct Run {
        const char* text;
        bool bold, italic, underline;
    };
    for (const Run& run : {Run{"plain", false, false, false}, Run{"bold", true, false, false},
                           Run{"italic", false, true, false}, Run{"under", false, false, true},
                           Run{"line", false, false, true}, Run{"all", true, true, true},
                           Run{"reset", false, false, false}}) {
        const QTextCharFormat format = formatOf(run.text);
        EXPECT_EQ(format.fontWeight() == QFont::Bold, run.bold) << run.text;
        EXPECT_EQ(format.fontItalic(), run.italic) << run.text;
        EXPECT_EQ(format.fontUnderline(), run.underline) << run.text;
    }
}

TEST_F(RichTextFormat, GroupsRestoreTheFormatOfTheirParent) {
    read(R"({\rtf1 a{\b b{\i c}d}e})");
    EXPECT_EQ(text(), "abcde");
    EXPECT_TRUE(formatOf("c").fontItalic());
    EXPECT_EQ(formatOf("d").fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatOf("d").fontItalic());
    EXPECT_EQ(formatOf("e").fontWeight(), QFont::Normal);
}

TEST_F(RichTextFormat, FontSizeCountsHalfPoints) {
    // Sizes are in half points, so 40 gives 20.0 and 17 gives 8.5. After \plain, no size is set at
    // all.
    read(R"({\rtf1 \fs40 big\fs17 odd\plain  own})");
    EXPECT_DOUBLE_EQ(formatOf("big").fontPointSize(), 20.0);
    EXPECT_DOUBLE_EQ(formatOf("odd").fontPointSize(), 8.5);
    EXPECT_FALSE(formatOf("own").hasProperty(QTextFormat::FontPointSize));
}

TEST_F(RichTextFormat, ColorsComeFromTheTable) {
    // The table opens with an empty entry, so \cf1 is the first listed colour; \cf0 and the
    // out-of-range \cf7 both leave the foreground unset.
    read(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue255;})"
         R"(\cf1 red\cf2 blue\cf0 auto\cf7 outside})");
    EXPECT_EQ(text(), "redblueautooutside");
    EXPECT_EQ(formatOf("red").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf("blue").foreground().color(), QColor(0, 128, 255));
    EXPECT_FALSE(formatOf("auto").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(formatOf("outside").hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(RichTextFormat, ParagraphsBreakOnlyWhereTheTextSays) {
    // The \r\n inside tw\r\no is dropped, giving two. \line becomes a line separator inside the
    // same paragraph. \qc centres until \pard resets it, and a backslash before a newline breaks
    // the paragraph like \par.
    read("{\\rtf1 one\\par tw\r\no\\line three\\par\\qc centre\\par\\pard left\\\nnext}");
    EXPECT_EQ(paragraphs(), QStringList({"one", QString("two") + QChar::LineSeparator + "three",
                                         "centre", "left", "next"}));
    EXPECT_EQ(document.findBlockByNumber(2).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(document.findBlockByNumber(3).blockFormat().alignment(), Qt::AlignLeft);
}

TEST_F(RichTextFormat, ReadingReplacesTheWholeDocument) {
    // setPlainText leaves two blocks, so a single new block afterwards shows that the old ones
    // were removed.
    document.setPlainText("old\nlines");
    read(R"({\rtf1 new})");
    EXPECT_EQ(paragraphs(), QStringList{"new"});
}

} // namespace
