#include "frontend/EditorText.h"

#include <gtest/gtest.h>

namespace {

using editor::SizeVerdict;

TEST(EditorText, WholeTextMustBeOneSigned32BitNumber) {
    const std::pair<const char*, int> cases[] = {{"12", 12},
                                                 {"007", 7},
                                                 {" 300", 300},
                                                 {"+5", 5},
                                                 {"-3", -3},
                                                 {"300 ", 0},
                                                 {"", 0},
                                                 {"abc", 0},
                                                 {"1x", 0},
                                                 {"-", 0},
                                                 {"2147483647", 2147483647},
                                                 {"2147483648", 0},
                                                 {"-2147483648", -2147483647 - 1},
                                                 {"99999999999999999999", 0},
                                                 {"oo", 0},
                                                 {"\t5", 0}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(editor::parseIntOr(text, 0), value) << '"' << text << '"';
    }
}

TEST(EditorText, SizeEntriesAreReadAsTheFormatEditorShows) {
    struct Case {
        const char* text;
        SizeVerdict verdict;
        int width;
        int height;
    };
    const Case cases[] = {{"300x200", SizeVerdict::Apply, 300, 200},
                          {"300", SizeVerdict::Apply, 300, 300},
                          {"x", SizeVerdict::ViewSize, 0, 0},
                          {"-5x5", SizeVerdict::ViewSize, -5, 5},
                          {"256X256", SizeVerdict::ViewSize, 0, 0},
                          {"300x", SizeVerdict::Unchanged, 300, 0},
                          {"-5x6", SizeVerdict::Unchanged, -5, 6},
                          {"1x2x3", SizeVerdict::Unchanged, 1, 0},
                          {"-5", SizeVerdict::Refused, -5, -5},
                          {"-3x-4", SizeVerdict::Refused, -3, -4},
                          {"16385x1", SizeVerdict::Refused, 16385, 1},
                          {"16384x4096", SizeVerdict::Apply, 16384, 4096},
                          {"16384x4097", SizeVerdict::Refused, 16384, 4097}};
    for (const Case& c : cases) {
        const editor::SizeDecision d = editor::parseSizeEntry(c.text);
        EXPECT_EQ(d.verdict, c.verdict) << c.text;
        EXPECT_EQ(d.size.width, c.width) << c.text;
        EXPECT_EQ(d.size.height, c.height) << c.text;
    }
}

} // namespace
