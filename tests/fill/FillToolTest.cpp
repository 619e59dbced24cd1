/*
 * Drives the fill tool end to end through the ToolTest fixture: each test builds a command line
 * from pieceArgs() and options, calls run, and checks the exit code, the text in out or err, and
 * the files left in the fixture's folder, by bytes or by decoded picture. The seed is the thread
 * through most of them: one seed must give one byte sequence whatever the format, the options, the
 * thread count or the repeat. SeamlessFill skips the command line and drives
 * editor::TextureSession and fill::generate directly for a single placement. Two parameter tables
 * run the thread comparison and the German failure messages.
 */
#include "ToolFixture.h"

#include "fill/Generator.h"
#include "fill/Variants.h"

#include "imageio/common/QtConversion.h"
#include "imageio/facade/PictureSaver.h"

#include <QFile>

#include <optional>
#include <ostream>
#include <string>

namespace {

class FillTool : public ToolTest {};

TEST_F(FillTool, SameSeedGivesTheSameBytesAndPrintsIt) {
    // JPEG is lossy, yet two runs must still write identical bytes, so encoding a given picture
    // has to be repeatable too.
    for (const QString format : {"bmp", "png", "jpg"}) {
        const QStringList common =
            pieceArgs() + QStringList{"--size", "96x64", "--rotate", "--seed", "42"};
        ASSERT_EQ(run(common + QStringList{"--output", path("one." + format)}), 0)
            << err.toStdString();
        // Only the first run's output is checked: with --seed 42 the tool prints exactly
        // "Startwert: 42" and a newline, nothing more.
        EXPECT_EQ(out, "Startwert: 42\n");
        ASSERT_EQ(run(common + QStringList{"--output", path("two." + format)}), 0);
        EXPECT_EQ(bytesOf("one." + format), bytesOf("two." + format)) << format.toStdString();
        // Without this, two missing or empty files would compare equal and the check above would
        // pass.
        EXPECT_FALSE(bytesOf("one." + format).isEmpty());
    }
}

TEST_F(FillTool, OtherSeedOtherPicture) {
    const QStringList common = pieceArgs() + QStringList{"--size", "64x64"};
    ASSERT_EQ(run(common + QStringList{"--seed", "1", "--output", path("one.png")}), 0);
    ASSERT_EQ(run(common + QStringList{"--seed", "2", "--output", path("two.png")}), 0);
    // Pictures, not bytes, are compared, so a difference only in file metadata would not make this
    // pass.
    EXPECT_FALSE(pictureOf("one.png") == pictureOf("two.png"));
}

TEST_F(FillTool, WithoutASeedPrintsTheOneThatRemakesThePicture) {
    const QStringList common = pieceArgs() + QStringList{"--size", "48x48"};
    ASSERT_EQ(run(common + QStringList{"--output", path("one.bmp")}), 0);
    ASSERT_TRUE(out.startsWith("Startwert: "));
    // "Startwert: " is 11 characters, so for out "Startwert: 123\n" mid(11) gives "123\n" and
    // trimmed() leaves "123", which is fed back as --seed.
    const QString seed = out.mid(11).trimmed();
    ASSERT_EQ(run(common + QStringList{"--seed", seed, "--output", path("two.bmp")}), 0);
    // BMP bytes must match, so the printed seed has to be the full seed the first run used.
    EXPECT_EQ(bytesOf("one.bmp"), bytesOf("two.bmp"));
}

TEST_F(FillTool, EveryVariationOnStillGivesTheSameBytesForASeed) {
    const QStringList common =
        pieceArgs() +
        QStringList{"--size",       "80x60",  "--kind",      "zufall", "--angle",   "45",
                    "--scale",      "50:150", "--value",     "10",     "--hue",     "20",
                    "--saturation", "30",     "--weights",   "3,1",    "--spacing", "6",
                    "--coverage",   "70",     "--tolerance", "8",      "--seed",    "9"};
    ASSERT_EQ(run(common + QStringList{"--output", path("one.png")}), 0) << err.toStdString();
    ASSERT_EQ(run(common + QStringList{"--output", path("two.png")}), 0);
    // The same seed with every variation option set must still repeat byte for byte.
    EXPECT_EQ(bytesOf("one.png"), bytesOf("two.png"));
    ASSERT_EQ(run(pieceArgs() +
                  QStringList{"--size", "80x60", "--seed", "9", "--output", path("plain.png")}),
              0);
    // Guards the check above: if the options were ignored, one.png would equal this plain run with
    // the same seed.
    EXPECT_FALSE(pictureOf("one.png") == pictureOf("plain.png"));
}

TEST_F(FillTool, ATurnBeyondThePictureLimitIsRefusedInGerman) {
    // A 9000-pixel-wide, 1-pixel-high piece with the scale range pinned to 200:200 leaves no other
    // scale to choose, so the run must end with exit 1 and no output file.
    imageio::savePicture(editor::Bitmap(9000, 1, editor::rgb(0x403020)), path("wide.png"));
    EXPECT_EQ(run({"--slot", path("wide.png"), "--scale", "200:200", "--output", path("out.png")}),
              1);
    EXPECT_TRUE(err.contains("größer als erlaubt")) << err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.png")));
}

// Every pixel of the piece has a colour of its own, so its place in the texture shows where
// the piece went: wrapped, all of it lies at the centre's offsets modulo the texture size.
class SeamlessFill : public ToolTest {
protected:
    // kSide is the texture's width and height, kPiece the piece's; with 11 below 32 a wrapped
    // piece cannot overlap itself.
    static constexpr int kSide = 32;
    static constexpr int kPiece = 11;

    // Colour of the piece pixel at column i, row j; find looks these colours up, so the test maps
    // texture positions back to piece positions.
    static editor::Rgb colourOf(int i, int j) { return editor::rgb(i, j, 1); }

    // One placement on a white texture.
    static editor::Bitmap filled(const editor::FillSettings& settings, std::uint64_t seed) {
        editor::Bitmap piece(kPiece, kPiece);
        for (int j = 0; j < kPiece; ++j) {
            for (int i = 0; i < kPiece; ++i) {
                piece.setPixel(i, j, colourOf(i, j));
            }
        }
        editor::TextureSession session;
        session.resize({kSide, kSide});
        session.loadSlot(0, piece);
        session.setTakesPart(0, true);
        session.setSettings(settings);
        // With one step there is a single copy of the piece, so find's first match belongs to that
        // copy.
        session.setStepLimit(1);
        // The test later repeats a seed with seamless off and relies on the same seed giving the
        // same draw.
        fill::generate(session, seed);
        return session.texture();
    }

    // Scans rows top to bottom and each row left to right, returning the first pixel equal to c,
    // or nullopt when none matches.
    static std::optional<std::pair<int, int>> find(const editor::Bitmap& texture, editor::Rgb c) {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (texture.pixel(x, y) == c) {
                    return std::pair{x, y};
                }
            }
        }
        return std::nullopt;
    }
};

TEST_F(SeamlessFill, APlacementAcrossTheEdgesWrapsWhole) {
    editor::FillSettings settings;
    // find compares colours exactly, so the placed pixels must carry the piece's colours
    // unchanged.
    settings.blend = editor::BlendMode::Copy;
    // Seeds are tried in order until one places the piece across an edge; only that seed is
    // checked in full, and after 200 without one the test fails.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const editor::Bitmap texture = filled(settings, seed);
        const auto first = find(texture, colourOf(0, 0));
        const auto last = find(texture, colourOf(kPiece - 1, kPiece - 1));
        // Both corners must appear: with wrapping on, the whole piece stays on the texture.
        ASSERT_TRUE(first && last) << seed;
        // Unwrapped, the last pixel lies right of and below the first; if not on either axis, the
        // piece crossed an edge. Example: first at x = 27 puts the last at (27 + 10) % 32 = 5,
        // left of 27.
        if (last->first > first->first && last->second > first->second) {
            continue; // not across an edge
        }
        for (int j = 0; j < kPiece; ++j) {
            for (int i = 0; i < kPiece; ++i) {
                // Every piece pixel must sit at the first corner's offset modulo kSide, so the
                // piece wrapped whole.
                ASSERT_EQ(texture.pixel((first->first + i) % kSide, (first->second + j) % kSide),
                          colourOf(i, j))
                    << i << ", " << j << " seed " << seed;
            }
        }
        // The test returns after this seed, so turning seamless off affects only the comparison
        // run below.
        settings.seamless = false;
        const editor::Bitmap cut = filled(settings, seed);
        // With the same seed and no wrapping, at least one of the two corners must be missing from
        // the texture.
        EXPECT_FALSE(find(cut, colourOf(0, 0)) && find(cut, colourOf(kPiece - 1, kPiece - 1)))
            << "without wrap the part beyond the edge is lost";
        return;
    }
    // Reached only when none of the 200 seeds put the piece across an edge.
    FAIL() << "no seed placed across an edge";
}

TEST_F(FillTool, RepeatWritesNumberedVariantsWithConsecutiveSeeds) {
    const QStringList common = pieceArgs() + QStringList{"--size", "40x40", "--mirror"};
    // With --repeat 3 the tool writes v-1.png to v-3.png from seeds 7, 8 and 9, and no v.png.
    ASSERT_EQ(run(common + QStringList{"--seed", "7", "--repeat", "3", "--output", path("v.png")}),
              0)
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(path("v.png")));
    for (int k = 0; k < 3; ++k) {
        // Each single run uses seed 7 + k, so v-1 matches seed 7, v-2 seed 8 and v-3 seed 9.
        ASSERT_EQ(run(common + QStringList{"--seed", QString::number(7 + k), "--output",
                                           path(QStringLiteral("single-%1.png").arg(k))}),
                  0);
        EXPECT_EQ(bytesOf(QStringLiteral("v-%1.png").arg(k + 1)),
                  bytesOf(QStringLiteral("single-%1.png").arg(k)))
            << k;
    }
    // No file numbered past the repeat count.
    EXPECT_FALSE(QFile::exists(path("v-4.png")));
}

// name labels the generated test; extra holds options added to both runs.
struct ThreadsCase {
    const char* name;
    QStringList extra;
};

class AnyThreadCount : public ToolTest, public ::testing::WithParamInterface<ThreadsCase> {};

// Varied pieces, placed free and turned; alone and as variants sharing the threads; placed
// anywhere on a texture of several tile rows, whose painting the threads share by bands.
TEST_P(AnyThreadCount, WritesTheSameFiles) {
    const QStringList& extra = GetParam().extra;
    const QStringList common =
        pieceArgs() + QStringList{"--rotate", "--angle", "90", "--scale", "50:150", "--seed", "3"};
    // The same command runs with one thread and with three, writing t1.png and t3.png or their
    // numbered variants.
    for (const char* threads : {"1", "3"}) {
        ASSERT_EQ(run(common + extra +
                      QStringList{"--threads", threads, "--output",
                                  path(QStringLiteral("t%1.png").arg(threads))}),
                  0)
            << err.toStdString();
    }
    // With --repeat the names become t1-1.png, t1-2.png and so on, so the second variant is
    // compared; otherwise the plain files.
    const QString name = extra.contains(QStringLiteral("--repeat")) ? QStringLiteral("t%1-2.png")
                                                                    : QStringLiteral("t%1.png");
    EXPECT_EQ(bytesOf(name.arg(1)), bytesOf(name.arg(3)));
}

// Four cases: one picture, two repeated variants, and a 64x300 fill of kind zufall with 700 steps,
// once with the default blend and once with kopie; the tall texture gives the threads several
// bands to share.
INSTANTIATE_TEST_SUITE_P(
    FillTool, AnyThreadCount,
    ::testing::Values(ThreadsCase{"alone", {"--size", "48x48"}},
                      ThreadsCase{"repeat_2", {"--size", "48x48", "--repeat", "2"}},
                      ThreadsCase{"anywhere_by_bands",
                                  {"--size", "64x300", "--kind", "zufall", "--steps", "700"}},
                      ThreadsCase{"anywhere_by_bands_kopie",
                                  {"--size", "64x300", "--kind", "zufall", "--steps", "700",
                                   "--blend", "kopie"}}),
    [](const ::testing::TestParamInfo<ThreadsCase>& info) { return std::string(info.param.name); });

// Only the last dot starts the extension, and the number may have several digits.
TEST(VariantPath, NumbersBeforeTheExtension) {
    EXPECT_EQ(fill::variantPath("out.png", 3), "out-3.png");
    EXPECT_EQ(fill::variantPath("dir/a.b.bmp", 1), "dir/a.b-1.bmp");
    EXPECT_EQ(fill::variantPath("/tmp/x.jpg", 12), "/tmp/x-12.jpg");
}

// code is the expected exit code; says is text that err must contain.
struct Failure {
    const char* name;
    QStringList arguments; // "@" stands for the private folder
    int code;
    const char* says;
};

// gtest prints this in messages instead of the struct's raw bytes, so a failing row shows its
// name.
void PrintTo(const Failure& c, std::ostream* os) {
    *os << c.name;
}

class FillToolFailure : public ToolTest, public ::testing::WithParamInterface<Failure> {
protected:
    // Maps each "@name" to path(name) in the fixture's folder; a lone "@" becomes path of an empty
    // name, standing for the folder itself.
    QStringList arguments() {
        QStringList result;
        for (const QString& argument : GetParam().arguments) {
            result << (argument.startsWith(u'@') ? path(argument.mid(1)) : argument);
        }
        return result;
    }
};

TEST_P(FillToolFailure, SaysSoInGermanAndWritesNothing) {
    // Every case sees the same files: a PNG with a valid signature followed by junk, kept.png with
    // known bytes, and ring.png.
    QFile damaged(path("damaged.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x89PNG\r\n\x1a\nnot really");
    damaged.close();
    QFile existing(path("kept.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("before");
    existing.close();
    editor::Bitmap ring(5, 5, editor::rgb(0xC02020));
    ring.span(2, 2, 1)[0] = 0x00FFFFFFu; // a transparent middle
    // A format with alpha is needed so the transparent middle survives into the file the tool
    // reads.
    ASSERT_TRUE(imageio::toQImageWithAlpha(ring).save(path("ring.png"), "PNG"));

    // The table expects 2 for refused arguments and 1 for failures while reading, writing or
    // filling.
    EXPECT_EQ(run(arguments()), GetParam().code);
    // Every message starts with the tool's name and a colon.
    EXPECT_TRUE(err.startsWith("tessarium-fill: ")) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(GetParam().says))) << err.toStdString();
    // Neither the plain output nor the first numbered variant may exist after a failure.
    EXPECT_FALSE(QFile::exists(path("out.png")));
    EXPECT_FALSE(QFile::exists(path("out-1.png")));
    // Cases that name kept.png as output must leave its old bytes in place.
    EXPECT_EQ(bytesOf("kept.png"), "before");
}

INSTANTIATE_TEST_SUITE_P(
    Table, FillToolFailure,
    ::testing::Values(
        Failure{"MissingSlot", {"--output", "@out.png"}, 2, "Mindestens ein Stück"},
        Failure{"SlotNotThere", {"--slot", "@none.png", "--output", "@out.png"}, 1, "none.png"},
        Failure{"SlotDamaged", {"--slot", "@damaged.png", "--output", "@out.png"}, 1, "PNG"},
        Failure{"TextureNotThere",
                {"--slot", "@a.bmp", "--texture", "@none.bmp", "--output", "@out.png"},
                1,
                "none.bmp"},
        Failure{"BadSize",
                {"--slot", "@a.bmp", "--size", "0x5", "--output", "@out.png"},
                2,
                "Ungültige Größe"},
        Failure{"UnknownKind",
                {"--slot", "@a.bmp", "--kind", "voll", "--output", "@out.png"},
                2,
                "Unbekannte Art"},
        Failure{"AnywhereWithoutSteps",
                {"--slot", "@a.bmp", "--kind", "zufall", "--output", "@out.png"},
                2,
                "braucht --steps"},
        Failure{"OutputFolderMissing",
                {"--slot", "@a.bmp", "--output", "@nowhere/out.png"},
                1,
                "kann nicht erstellt werden"},
        // Refused before the fill: neither the picture nor the log is written.
        Failure{"LogIntoAFolder",
                {"--slot", "@a.bmp", "--log", "@", "--output", "@out.png"},
                1,
                "keine reguläre Datei"},
        Failure{"OutputKindUnknown",
                {"--slot", "@a.bmp", "--output", "@out.gif"},
                2,
                "Dateierweiterung"},
        Failure{"RepeatIntoMissingFolder",
                {"--slot", "@a.bmp", "--repeat", "2", "--output", "@nowhere/out.png"},
                1,
                "kann nicht erstellt werden"},
        // Lighter pieces on a white base never cover it: the fill would run for ever.
        Failure{"FillThatNeverEnds",
                {"--slot", "@a.bmp", "--blend", "hell", "--size", "16x16", "--output", "@kept.png"},
                1,
                "kommt nicht voran"},
        // The scan point lies under the ring's transparent middle after every placement.
        Failure{"PieceWithATransparentMiddle",
                {"--slot", "@ring.png", "--kind", "rest", "--blend", "kopie", "--size", "16x16",
                 "--output", "@kept.png"},
                1,
                "kommt nicht voran"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
