/*
 * Feeds malformed and oversized rich text to the reader and checks that it finishes and still
 * shows the text around the damage. Each case builds its input through a function, so the
 * multi-megabyte inputs exist only while their own test runs. Two further tests check that
 * formatting inside groups past the depth cap does not leak out, and that endless paragraph marks
 * do not each become a block.
 */
#include "RichTextFixture.h"

#include <QFont>

#include <functional>

namespace {

struct HostileCase {
    const char* name;
    // Called only inside the test body, which keeps the large inputs out of memory until needed.
    std::function<QByteArray()> input;
    const char16_t* shownFirst; // what the reader must still show
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

QByteArray repeated(const char* piece, qsizetype times) {
    return QByteArray(piece).repeated(times);
}

QByteArray constant(const char* bytes) {
    return QByteArray(bytes);
}

class HostileInput : public RichTextFixture, public ::testing::WithParamInterface<HostileCase> {};

// A hang or a crash fails the test run; the text shows that reading went on past the damage.
TEST_P(HostileInput, ShowsWhatItCan) {
    read(GetParam().input());
    // Only a prefix is checked, so text after the damage may be kept or lost. For example, with
    // the huge skip count, aB is required but whether xyz survives is left open.
    EXPECT_TRUE(text().startsWith(QString::fromUtf16(GetParam().shownFirst)))
        << text().left(80).toStdString();
}

// In the every-byte case, i * 7 passes through all 256 byte values in each run of 256 steps,
// because 7 shares no factor with 256. Its empty expected prefix means only finishing is required.
const HostileCase kCases[] = {
    {"50 MB of open braces", [] { return "{\\rtf1 before" + QByteArray(50 * 1024 * 1024, '{'); },
     u"before"},
    {"deep nesting then text",
     [] { return "{\\rtf1 " + repeated("{a", 100000) + repeated("}", 100000) + "after}"; },
     u"aaaa"},
    {"stray closing braces", [] { return constant("}}}}{\\rtf1 x}}}}y"); }, u"xy"},
    {"missing closing braces", [] { return constant("{\\rtf1{\\b x{\\i y"); }, u"xy"},
    {"hex escape at the end", [] { return constant("{\\rtf1 a\\'"); }, u"a"},
    {"hex escape one digit", [] { return constant("{\\rtf1 a\\'4"); }, u"a"},
    {"hex escape bad digit", [] { return constant("{\\rtf1 a\\'4gb"); }, u"agb"},
    {"backslash at the end", [] { return constant("{\\rtf1 a\\"); }, u"a"},
    {"unicode without number", [] { return constant("{\\rtf1 a\\u"); }, u"a"},
    {"huge font size", [] { return constant("a\\fs99999999999999999999999 b"); }, u"ab"},
    {"huge negative font size", [] { return constant("a\\fs-99999999999999999 b"); }, u"ab"},
    {"huge colour index", [] { return constant("a\\cf99999999999 b"); }, u"ab"},
    {"huge unicode", [] { return constant("a\\u99999999999 ?b"); }, u"ab"},
    {"huge negative unicode", [] { return constant("a\\u-99999999999 ?b"); }, u"ab"},
    {"huge skip count", [] { return constant("a\\uc2147483647\\u66 xyz"); }, u"aB"},
    {"huge binary length", [] { return constant("a\\bin99999999999 b"); }, u"a"},
    {"negative binary length", [] { return constant("a\\bin-5 b"); }, u"ab"},
    {"huge colour components",
     [] { return constant("{\\colortbl;\\red99999999999\\green-5\\blue256;}\\cf1 a"); }, u"a"},
    {"endless control word", [] { return "a\\" + QByteArray(10'000'000, 'x') + " b"; }, u"ab"},
    {"endless number", [] { return "a\\fs" + QByteArray(10'000'000, '9') + " b"; }, u"ab"},
    {"endless colour table", [] { return "{\\colortbl" + QByteArray(10'000'000, ';') + "}a"; },
     u"a"},
    {"endless formatting", [] { return "a" + repeated("\\b x\\b0 y", 2'000'000); }, u"axyxy"},
    {"endless unicode", [] { return repeated("\\uc0\\u-10179", 3'000'000); }, u"\uFFFD"},
    {"nul bytes", [] { return QByteArray("a\0b", 3); }, u"ab"},
    {"every byte value",
     [] {
         QByteArray all;
         for (int i = 0; i < 256 * 64; ++i) {
             all += static_cast<char>(i * 7);
         }
         return all;
     },
     u""},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileInput, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) {
                             // Test names may hold only letters, digits and underscores, so nul
                             // bytes becomes nul_bytes. The cast keeps std::isalnum away from
                             // negative char values.
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

using DeepGroups = RichTextFixture;

// Groups past the depth cap are skipped as a whole, so their formatting cannot leak out.
TEST_F(DeepGroups, LeaveNoFormatBehind) {
    // Only the trailing after is checked, since deep may be dropped together with the groups that
    // are past the cap.
    read("{\\rtf1 " + repeated("{\\b ", 1000) + "deep" + repeated("}", 1000) + "after}");
    EXPECT_TRUE(text().endsWith("after"));
    EXPECT_EQ(formatOf("after").fontWeight(), QFont::Normal);
}

using Bounds = RichTextFixture;

TEST_F(Bounds, EndlessParagraphsStayBounded) {
    // Three million paragraph marks must give fewer blocks than that, which shows that the number
    // of paragraphs is limited.
    read(repeated("\\par ", 3'000'000));
    EXPECT_LT(document.blockCount(), 3'000'000);
}

} // namespace
