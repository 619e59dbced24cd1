/*
 * Checks the frontend's text readers against tables of input and expected result. parseIntOr reads
 * a whole signed 32-bit number or returns the fallback it is given. parseSizeEntry sorts a size
 * entry into a verdict together with the numbers it read. parseSeed reads an unsigned 64-bit seed.
 * The texts for the seed range and the size limit are built from the same constants.
 */
#include "frontend/EditorText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using editor::SizeVerdict;

// The table shows that leading spaces are accepted but a tab or trailing space is not, an optional
// plus or minus sign is allowed, and anything outside -2147483648..2147483647 gives the fallback
// 0.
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

// Each row fixes both the verdict and the numbers left in size, even when the size is not applied.
TEST(EditorText, SizeEntriesAreReadAsTheFormatEditorShows) {
    struct Case {
        const char* text;
        SizeVerdict verdict;
        int width;
        int height;
    };
    // A lone number means a square, and only a lower-case x separates the two sides. The limits
    // are 16384 per side and 16384 x 4096 = 67108864 pixels (64 Mi) in total, so one more row is
    // refused.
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

// Both programs read --seed with this one rule: digits only, every 64-bit value.
TEST(EditorText, SeedIsDigitsOnlyUpTo64Bits) {
    // Leading zeros are accepted; signs, spaces, hex and exponents are not, and 2^64 is one past
    // the largest accepted seed.
    const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
        {"0", 0},
        {"007", 7},
        {"18446744073709551615", editor::kMaxSeed},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt}};
    for (const auto& [text, seed] : cases) {
        EXPECT_EQ(editor::parseSeed(text), seed) << '"' << text << '"';
    }
}

// The second text names the same 16384-per-side and 64 Megapixel limits that parseSizeEntry
// enforces.
TEST(EditorText, RangesAndTheSizeLimitAreStatedFromTheirConstants) {
    EXPECT_EQ(editor::rangeText(0, editor::kMaxSeed), "0 bis 18446744073709551615");
    EXPECT_EQ(editor::sizeLimitText(), "1 bis 16384 Pixel je Seite und höchstens 64 Megapixel");
}

} // namespace
