#include "RichTextFixture.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

struct TextCase {
    const char* name;
    const char* body; // read inside {\rtf1 ...}
    const char16_t* shown;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

// Turns a case name into a legal test name, for example cp1252 umlauts into cp1252_umlauts.
std::string caseName(const ::testing::TestParamInfo<TextCase>& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

class RichTextText : public RichTextFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(RichTextText, ShowsTheText) {
    read(QByteArray(R"({\rtf1 )") + GetParam().body + "}");
    // Exact equality is required here, unlike the prefix check on hostile input.
    EXPECT_EQ(text(), QString::fromUtf16(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, RichTextText,
    ::testing::Values(TextCase{"cp1252 umlauts", R"(\'e4\'f6\'fc\'c4\'d6\'dc\'df)", u"äöüÄÖÜß"},
                      TextCase{"cp1252 upper half", R"(\'80 \'84x\'93 \'96\'95)", u"€ „x“ –•"},
                      TextCase{"raw cp1252 bytes", "\xe4\x80", u"ä€"},
                      TextCase{"unassigned cp1252", R"(\'8d)", u"\uFFFD"},
                      TextCase{"unicode skips one", R"(\u8364?)", u"€"},
                      TextCase{"unicode skip count", R"(\uc2\u8364 ab c)", u"€ c"},
                      TextCase{"unicode no skip", R"(\uc0\u228 b)", u"äb"},
                      TextCase{"hex escape is one", R"(\u228\'e4x)", u"äx"},
                      TextCase{"control word is one", R"(\u228\par x)", u"äx"},
                      TextCase{"group ends the skip", R"({\uc3\u228 a}b)", u"äb"},
                      TextCase{"negative unicode", R"(\u-223?)", u"Ａ"},
                      TextCase{"surrogate pair", R"(\uc0\u-10179\u-8704 )", u"\U0001F600"},
                      TextCase{"lone high surrogate", R"(\uc0\u-10179 x)", u"\uFFFDx"},
                      TextCase{"lone low surrogate", R"(\uc0\u-8704 x)", u"\uFFFDx"},
                      TextCase{"escaped braces", R"(\\\{\})", u"\\{}"},
                      TextCase{"non-breaking space", R"(a\~b)", u"a\u00A0b"},
                      TextCase{"tab", R"(a\tab b)", u"a\tb"},
                      TextCase{"typographic words",
                               R"(\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote)",
                               u"—–•‘’“”"},
                      TextCase{"optional hyphen", R"(a\-b)", u"ab"},
                      TextCase{"control characters", R"(\'00\'0d\'07x\u7?y)", u"xy"}),
    caseName);

// In the binary picture, \bin5 takes the five bytes }}{{} after its delimiting space as raw data,
// so those braces do not count as nesting, and the next } closes the picture group.
INSTANTIATE_TEST_SUITE_P(
    SkippedDestinations, RichTextText,
    ::testing::Values(TextCase{"font table", R"({\fonttbl{\f0\fswiss Tahoma;}}shown)", u"shown"},
                      TextCase{"style sheet", R"({\stylesheet{\s0 Normal;}}shown)", u"shown"},
                      TextCase{"info", R"({\info{\title Titel}{\author A}}shown)", u"shown"},
                      TextCase{"starred generator", R"({\*\generator Writer 1.0;}shown)", u"shown"},
                      TextCase{"starred unknown", R"({\*\unknown {nested {deep}} text}shown)",
                               u"shown"},
                      TextCase{"picture", R"({\pict\pngblip 89504e470d0a}shown)", u"shown"},
                      TextCase{"binary picture", R"({\pict\bin5 }}{{}}shown)", u"shown"},
                      TextCase{"header", R"({\header Kopf\par}shown)", u"shown"},
                      TextCase{"colour table", R"({\colortbl;\red1\green2\blue3;}shown)", u"shown"},
                      TextCase{"unknown words",
                               R"(\ansi\ansicpg1252\deff0\f0\lang1031\viewkind4 shown)", u"shown"}),
    caseName);

} // namespace
