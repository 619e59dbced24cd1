/*
 * Tests how the fill command line turns arguments into a FillJob. It covers the defaults, every
 * option, German and English names for kinds and blends, the cut-out and stamp settings, and the
 * log and replay options. A parameterised table checks that each bad argument list throws
 * FillError with a German message containing a given fragment. jobOf adds the extra options to a
 * minimal valid list, so each test names only the options it is about.
 */
#include "fill/CommandLine.h"
#include "editor/paint/PiecePipeline.h"
#include "fill/FillError.h"

#include <gtest/gtest.h>

#include <ostream>

using fill::parseCommandLine;

namespace {

// The smallest list that is accepted: one slot and an output file.
const QStringList kMinimal{"--slot", "a.png", "--output", "out.png"};

fill::FillJob jobOf(const QStringList& extra) {
    // Only the job is kept; a refusal leaves as FillError through this call.
    return parseCommandLine(kMinimal + extra).job;
}

TEST(CommandLine, DefaultsAreTheEditorsStartState) {
    const fill::FillJob job = jobOf({});
    EXPECT_TRUE(job.texturePath.isEmpty());
    EXPECT_EQ(job.width, 256);
    EXPECT_EQ(job.height, 256);
    EXPECT_EQ(job.settings.kind, editor::FillKind::Free);
    EXPECT_EQ(job.settings.orientation, editor::OrientationMode::None);
    EXPECT_TRUE(job.settings.seamless);
    EXPECT_EQ(job.settings.blend, editor::BlendMode::Darker);
    EXPECT_EQ(job.settings.base, editor::white);
    EXPECT_EQ(job.steps, 0);
    EXPECT_FALSE(job.seed.has_value());
    EXPECT_EQ(job.repeat, 1);
    // The thread count defaults to the number of processors.
    EXPECT_EQ(job.threads, editor::processorCount());
    EXPECT_EQ(job.slotPaths, QStringList{"a.png"});
}

TEST(CommandLine, ReadsEveryOption) {
    const fill::FillJob job = jobOf({"--size",   "640x480",   "--slot",    "b.bmp",
                                     "--kind",   "zufall",    "--steps",   "12",
                                     "--rotate", "--no-wrap", "--blend",   "hell",
                                     "--base",   "FF8000",    "--seed",    "18446744073709551615",
                                     "--repeat", "3",         "--threads", "5"});
    EXPECT_EQ(job.width, 640);
    EXPECT_EQ(job.height, 480);
    EXPECT_EQ(job.slotPaths, (QStringList{"a.png", "b.bmp"}));
    EXPECT_EQ(job.settings.kind, editor::FillKind::Anywhere);
    EXPECT_EQ(job.steps, 12);
    EXPECT_EQ(job.settings.orientation, editor::OrientationMode::Rotate);
    EXPECT_FALSE(job.settings.seamless);
    EXPECT_EQ(job.settings.blend, editor::BlendMode::Lighter);
    // "FF8000" is read as RRGGBB but stored with red in the low byte, so it becomes 0x0080FF.
    EXPECT_EQ(job.settings.base, 0x0080FFu) << "red sits in the low byte";
    EXPECT_EQ(job.seed, 18446744073709551615u);
    EXPECT_EQ(job.repeat, 3);
    EXPECT_EQ(job.threads, 5);
    // --mirror may be combined with a blend; only --mirror together with --rotate is refused.
    EXPECT_EQ(jobOf({"--kind", "rest", "--mirror", "--blend", "kopie"}).settings.kind,
              editor::FillKind::Remaining);
    EXPECT_EQ(jobOf({"--texture", "t.jpg"}).texturePath, "t.jpg");
    // Without --key the cut-out stays off.
    EXPECT_FALSE(job.settings.cutOut.on);
}

// The values of --kind and --blend may be given in English, as the map names are.
TEST(CommandLine, KindAndBlendTakeEnglishNamesBesideGermanOnes) {
    using editor::BlendMode;
    using editor::FillKind;
    const std::pair<const char*, FillKind> kinds[] = {{"zufall", FillKind::Anywhere},
                                                      {"any", FillKind::Anywhere},
                                                      {"frei", FillKind::Free},
                                                      {"free", FillKind::Free},
                                                      {"rest", FillKind::Remaining}};
    for (const auto& [name, kind] : kinds) {
        // --steps 1 is added because the random kind is refused without a way to end.
        EXPECT_EQ(jobOf({"--kind", name, "--steps", "1"}).settings.kind, kind) << name;
    }
    const std::pair<const char*, BlendMode> blends[] = {
        {"kopie", BlendMode::Copy},    {"copy", BlendMode::Copy},
        {"dunkel", BlendMode::Darker}, {"darker", BlendMode::Darker},
        {"hell", BlendMode::Lighter},  {"lighter", BlendMode::Lighter}};
    for (const auto& [name, blend] : blends) {
        EXPECT_EQ(jobOf({"--blend", name}).settings.blend, blend) << name;
    }
    // Names are case-sensitive: "Copy" is not "copy" and is refused.
    EXPECT_THROW(jobOf({"--blend", "Copy"}), fill::FillError);
    const QString help = fill::helpText();
    EXPECT_TRUE(help.contains("englisch any, free, rest"));
    EXPECT_TRUE(help.contains("englisch copy, darker, lighter"));
    // --spacing and --coverage end a random fill too; the help once said only --steps did.
    EXPECT_TRUE(help.contains("zufall braucht --steps, --spacing oder --coverage"));
}

TEST(CommandLine, AKeyColourTurnsTheCutOutOn) {
    // The key colour is stored with red in the low byte like the base: "00FF80" becomes 0x80FF00.
    const editor::CutOut cutOut =
        jobOf({"--key", "00FF80", "--key-tolerance", "12", "--soft-edge", "2"}).settings.cutOut;
    EXPECT_TRUE(cutOut.on);
    EXPECT_EQ(cutOut.key, 0x80FF00u);
    EXPECT_EQ(cutOut.tolerance, 12);
    EXPECT_EQ(cutOut.softEdge, 2);
    // --key alone turns the cut-out on with no tolerance and no soft edge.
    const editor::CutOut plain = jobOf({"--key", "FFFFFF"}).settings.cutOut;
    EXPECT_EQ(plain.tolerance, 0);
    EXPECT_EQ(plain.softEdge, 0);
}

TEST(CommandLine, ReadsTheStampSettingsEachOffUnlessGiven) {
    const editor::StampSettings off = jobOf({}).stamp;
    EXPECT_EQ(off.variation.angle, 0);
    EXPECT_FALSE(off.variation.turns() || off.variation.shiftsColour());
    EXPECT_EQ(off.weights[0], 1);
    // Spacing, coverage and tolerance all count as unset at 0, so a sum of 0 means none of the
    // three was given.
    EXPECT_EQ(off.spacing + off.coverage + off.tolerance, 0);

    const editor::StampSettings on =
        jobOf({"--slot",       "b.png",      "--angle",   "180",         "--scale",
               "50:150",       "--value",    "10",        "--hue",       "30",
               "--saturation", "100",        "--weights", "9,1",         "--spacing",
               "24",           "--coverage", "80",        "--tolerance", "255"})
            .stamp;
    EXPECT_EQ(on.variation.angle, 180);
    EXPECT_EQ(on.variation.scaleMin, 50);
    EXPECT_EQ(on.variation.scaleMax, 150);
    EXPECT_EQ(on.variation.value, 10);
    EXPECT_EQ(on.variation.hue, 30);
    EXPECT_EQ(on.variation.saturation, 100);
    EXPECT_EQ(on.weights[0], 9);
    EXPECT_EQ(on.weights[1], 1);
    EXPECT_EQ(on.spacing, 24);
    EXPECT_EQ(on.coverage, 80);
    EXPECT_EQ(on.tolerance, 255);
    // A run that ends by itself needs no step limit.
    EXPECT_EQ(jobOf({"--kind", "zufall", "--spacing", "8"}).steps, 0);
    EXPECT_EQ(jobOf({"--kind", "zufall", "--coverage", "50"}).steps, 0);
}

TEST(CommandLine, ABlackBaseGoesWithLighterUnlessABlendIsGiven) {
    // Only an exact black base changes the default blend to Lighter. An explicit --blend wins, and
    // 000001 keeps Darker.
    EXPECT_EQ(jobOf({"--base", "000000"}).settings.blend, editor::BlendMode::Lighter);
    EXPECT_EQ(jobOf({"--base", "000000", "--blend", "dunkel"}).settings.blend,
              editor::BlendMode::Darker);
    EXPECT_EQ(jobOf({"--base", "000001"}).settings.blend, editor::BlendMode::Darker);
}

TEST(CommandLine, HelpIsGerman) {
    // --help alone is accepted without the slot and output that a fill needs.
    EXPECT_TRUE(parseCommandLine({"--help"}).helpWanted);
    EXPECT_TRUE(parseCommandLine({"-h"}).helpWanted);
    const QString help = fill::helpText();
    EXPECT_TRUE(help.startsWith("Aufruf: tessarium-fill"));
    EXPECT_TRUE(help.contains("--kind ART"));
    EXPECT_TRUE(help.contains("Grundfarbe"));
}

TEST(CommandLine, ReadsTheLogAndTheReplay) {
    EXPECT_EQ(jobOf({"--log", "run.json"}).logPath, "run.json");
    // --log writes a log of the run; it does not ask for a replay.
    EXPECT_FALSE(jobOf({"--log", "run.json"}).replay.has_value());

    const struct {
        QStringList arguments;
        editor::MapKind map;
        editor::MaskKind mask;
        editor::HeightRule rule;
    } cases[] = {
        {{}, editor::MapKind::Color, editor::MaskKind::PerSlot, editor::HeightRule::HigherWins},
        {{"--map", "height"},
         editor::MapKind::Height,
         editor::MaskKind::PerSlot,
         editor::HeightRule::HigherWins},
        {{"--map", "height", "--blend", "kopie"},
         editor::MapKind::Height,
         editor::MaskKind::PerSlot,
         editor::HeightRule::LaterWins},
        {{"--map", "normal"},
         editor::MapKind::Normal,
         editor::MaskKind::PerSlot,
         editor::HeightRule::HigherWins},
        {{"--map", "mask", "--mask-by", "stamp"},
         editor::MapKind::Mask,
         editor::MaskKind::PerStamp,
         editor::HeightRule::HigherWins},
    };
    for (const auto& c : cases) {
        const fill::FillJob job =
            jobOf(QStringList{"--replay", "run.json", "--slot", "b.png"} + c.arguments);
        ASSERT_TRUE(job.replay.has_value()) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(job.replay->logPath, "run.json");
        EXPECT_EQ(job.replay->map.kind, c.map);
        EXPECT_EQ(job.replay->map.mask, c.mask);
        EXPECT_EQ(job.replay->map.heightRule, c.rule);
        EXPECT_EQ(job.replay->map.slotCount, 2);
        // The replay keeps no base colour of its own unless --base is given.
        EXPECT_FALSE(job.replay->base.has_value());
    }
    // With a replay, --base is stored with red in the low byte too: "102030" becomes 0x302010.
    EXPECT_EQ(jobOf({"--replay", "r.json", "--base", "102030"}).replay->base, 0x302010u);
    EXPECT_EQ(jobOf({"--replay", "r.json", "--texture", "t.png"}).texturePath, "t.png");
}

// One refused argument list: name becomes the test's name, and says is a fragment the German
// message must contain.
struct Refusal {
    const char* name;
    QStringList arguments;
    const char* says;
};

// Makes gtest print a failing parameter by its name instead of dumping its bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineRefusal : public ::testing::TestWithParam<Refusal> {};

// Any FillError is caught and its message checked. Acceptance fails the test, and any other
// exception escapes and fails it too.
TEST_P(CommandLineRefusal, SaysWhyInGerman) {
    try {
        parseCommandLine(GetParam().arguments);
        FAIL() << "accepted";
    } catch (const fill::FillError& error) {
        // Fragments are decoded from UTF-8 because several contain non-ASCII letters.
        EXPECT_TRUE(error.message().contains(QString::fromUtf8(GetParam().says)))
            << error.message().toStdString();
    }
}

// The last argument names each test after its row, so row names must be unique and valid test
// names. Some rows pin limits: ElevenSlots is one slot over ten, SizeTooLarge is one pixel over
// 16384 on one side, and SizeTooManyPixels is refused although each side alone passes.
// MissingValue ends on an option with no value, OutputWithoutName gives only an extension after
// the folder, and ReplayWithoutSlot shows a replay still needs a slot.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRefusal,
    ::testing::Values(
        Refusal{"NoSlot", {"--output", "o.png"}, "Mindestens ein Stück"},
        Refusal{"NoOutput", {"--slot", "a.png"}, "Zieldatei fehlt"},
        Refusal{"ElevenSlots",
                QStringList{"--output", "o.png"} +
                    QStringList{"--slot", "a", "--slot", "a", "--slot", "a", "--slot", "a",
                                "--slot", "a", "--slot", "a", "--slot", "a", "--slot", "a",
                                "--slot", "a", "--slot", "a", "--slot", "a"},
                "Höchstens 10"},
        Refusal{"SizeWithoutX", kMinimal + QStringList{"--size", "256"}, "Ungültige Größe"},
        Refusal{"SizeZero", kMinimal + QStringList{"--size", "0x10"}, "Ungültige Größe"},
        Refusal{"SizeTooLarge", kMinimal + QStringList{"--size", "16385x1"}, "Ungültige Größe"},
        Refusal{"SizeTooManyPixels", kMinimal + QStringList{"--size", "16384x16384"},
                "Ungültige Größe"},
        Refusal{"SizeAndTexture", kMinimal + QStringList{"--size", "8x8", "--texture", "t.png"},
                "schließen einander aus"},
        Refusal{"UnknownKind", kMinimal + QStringList{"--kind", "alles"}, "Unbekannte Art"},
        Refusal{"AnywhereWithoutSteps", kMinimal + QStringList{"--kind", "zufall"},
                "braucht --steps"},
        Refusal{"StepsZero", kMinimal + QStringList{"--steps", "0"}, "--steps"},
        Refusal{"StepsText", kMinimal + QStringList{"--steps", "viele"}, "--steps"},
        Refusal{"UnknownBlend", kMinimal + QStringList{"--blend", "mittel"}, "Mischmodus"},
        Refusal{"BaseShort", kMinimal + QStringList{"--base", "FFF"}, "Grundfarbe"},
        Refusal{"BaseNotHex", kMinimal + QStringList{"--base", "GG0000"}, "Grundfarbe"},
        // Blanks, signs and prefixes the number readers would let through.
        Refusal{"BaseHexPrefix", kMinimal + QStringList{"--base", "0xFFFF"}, "Grundfarbe"},
        Refusal{"BaseBlank", kMinimal + QStringList{"--base", " FFFFF"}, "Grundfarbe"},
        Refusal{"BasePlus", kMinimal + QStringList{"--base", "+FFFFF"}, "Grundfarbe"},
        Refusal{"KeyNotHex", kMinimal + QStringList{"--key", "weiß"}, "Schlüsselfarbe"},
        Refusal{"ToleranceWithoutKey", kMinimal + QStringList{"--key-tolerance", "5"},
                "--key-tolerance braucht --key"},
        Refusal{"SoftEdgeWithoutKey", kMinimal + QStringList{"--soft-edge", "2"},
                "--soft-edge braucht --key"},
        Refusal{"ToleranceTooLarge",
                kMinimal + QStringList{"--key", "FFFFFF", "--key-tolerance", "256"},
                "--key-tolerance"},
        Refusal{"SoftEdgeTooWide", kMinimal + QStringList{"--key", "FFFFFF", "--soft-edge", "65"},
                "--soft-edge"},
        Refusal{"SoftEdgeNegative", kMinimal + QStringList{"--key", "FFFFFF", "--soft-edge", "-1"},
                "--soft-edge"},
        Refusal{"SizeSigns", kMinimal + QStringList{"--size", "+64x+64"}, "Ungültige Größe"},
        Refusal{"SizeBlank", kMinimal + QStringList{"--size", " 64x64"}, "Ungültige Größe"},
        Refusal{"SeedBlank", kMinimal + QStringList{"--seed", " 5"}, "Startwert"},
        Refusal{"StepsPlus", kMinimal + QStringList{"--steps", "+5"}, "--steps"},
        Refusal{"RepeatBlank", kMinimal + QStringList{"--repeat", "2 "}, "--repeat"},
        Refusal{"OutputWithoutName", QStringList{"--slot", "a.png", "--output", "d/.png"},
                "fehlt ein Name"},
        Refusal{"SeedNegative", kMinimal + QStringList{"--seed", "-1"}, "Startwert"},
        Refusal{"SeedTooLarge", kMinimal + QStringList{"--seed", "18446744073709551616"},
                "Startwert"},
        Refusal{"RepeatZero", kMinimal + QStringList{"--repeat", "0"}, "--repeat"},
        Refusal{"ThreadsZero", kMinimal + QStringList{"--threads", "0"}, "--threads"},
        Refusal{"ThreadsTooMany", kMinimal + QStringList{"--threads", "257"}, "--threads"},
        Refusal{"AngleAbove180", kMinimal + QStringList{"--angle", "181"}, "--angle"},
        Refusal{"AngleNegative", kMinimal + QStringList{"--angle", "-5"}, "--angle"},
        Refusal{"ScaleOneEnd", kMinimal + QStringList{"--scale", "50"}, "MIN:MAX"},
        Refusal{"ScaleMinAboveMax", kMinimal + QStringList{"--scale", "150:50"}, "--scale"},
        Refusal{"ScaleTooSmall", kMinimal + QStringList{"--scale", "5:50"}, "--scale"},
        Refusal{"ScaleTooLarge", kMinimal + QStringList{"--scale", "50:401"}, "--scale"},
        Refusal{"ValueAbove100", kMinimal + QStringList{"--value", "101"}, "--value"},
        Refusal{"HueAbove180", kMinimal + QStringList{"--hue", "200"}, "--hue"},
        Refusal{"SaturationText", kMinimal + QStringList{"--saturation", "viel"}, "--saturation"},
        Refusal{"WeightsTooMany", kMinimal + QStringList{"--weights", "1,2"},
                "ein Gewicht je --slot"},
        Refusal{"WeightNegative", kMinimal + QStringList{"--weights", "-1"}, "--weights"},
        Refusal{"WeightsAllZero", kMinimal + QStringList{"--weights", "0"}, "über 0"},
        Refusal{"MapWithoutReplay", kMinimal + QStringList{"--map", "height"},
                "--map braucht --replay"},
        Refusal{"MaskByWithoutReplay", kMinimal + QStringList{"--mask-by", "slot"},
                "--mask-by braucht --replay"},
        Refusal{"ReplayWithASeed", kMinimal + QStringList{"--replay", "r.json", "--seed", "1"},
                "--seed gilt nicht für --replay"},
        Refusal{"ReplayWritingALog",
                kMinimal + QStringList{"--replay", "r.json", "--log", "l.json"},
                "--log gilt nicht für --replay"},
        Refusal{"ReplayWithoutSlot", QStringList{"--replay", "r.json", "--output", "o.png"},
                "Mindestens ein Stück"},
        Refusal{"UnknownMaskKind",
                kMinimal + QStringList{"--replay", "r.json", "--map", "mask", "--mask-by", "x"},
                "Unbekannte Maskenart"},
        Refusal{"SpacingZero", kMinimal + QStringList{"--spacing", "0"}, "--spacing"},
        Refusal{"CoverageAbove100", kMinimal + QStringList{"--coverage", "101"}, "--coverage"},
        Refusal{"CoverageZero", kMinimal + QStringList{"--coverage", "0"}, "--coverage"},
        Refusal{"ToleranceAbove255", kMinimal + QStringList{"--tolerance", "256"}, "--tolerance"},
        Refusal{"MirrorAndRotate", kMinimal + QStringList{"--mirror", "--rotate"},
                "schließen einander aus"},
        Refusal{"TwiceTheKind", kMinimal + QStringList{"--kind", "frei", "--kind", "rest"},
                "nur einmal"},
        Refusal{"UnknownOption", kMinimal + QStringList{"--colour", "x"}, "Unbekannte Option"},
        Refusal{"MissingValue", QStringList{"--slot", "a.png", "--output"}, "fehlt ihr Wert"},
        Refusal{"StrayArgument", kMinimal + QStringList{"extra.png"}, "Unerwartetes Argument"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
