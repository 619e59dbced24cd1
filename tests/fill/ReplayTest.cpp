/*
 * Tests replay of stamp logs: a log written by a fill, or by hand through writeLog, is passed with
 * --replay and the same or other pieces, and the output is compared with the fill's picture or
 * with exact pixel values. The Replay fixture holds the two helpers: writeLog makes a log with
 * given entries, size and version, and replay adds pieceArgs() and maps "@" names before calling
 * run. Tables cover each fill kind replayed to the same bytes and each refusal with exit code 2;
 * single tests cover repeat logs, the height, normal and mask maps, and a slot not given.
 */
#include "ToolFixture.h"

#include "editor/stamps/HeightRule.h"
#include "imageio/facade/PictureSaver.h"

#include <QFile>

#include <ostream>
#include <span>

namespace {

// Takes the picture by value, replaces each pixel with editor::heightOf of it, and returns the
// changed copy.
editor::Bitmap greyOf(editor::Bitmap picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (editor::Bitmap::Pixel& p : std::span(picture.row(y), std::size_t(picture.width()))) {
            p = editor::heightOf(p);
        }
    }
    return picture;
}

class Replay : public ToolTest {
protected:
    // A log written by hand, for a texture of `size`; `stamps` are the entries' JSON objects.
    void writeLog(const QString& name, const QString& stamps, const char* size = "12x10",
                  int version = 1) {
        // size must be "WxH"; splitting on 'x' gives the width, then the height.
        const QStringList sides = QString::fromLatin1(size).split(u'x');
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // %1 takes the version first; the three-argument arg then fills %2, %3 and %4 with width,
        // height and stamps in one pass.
        file.write(QStringLiteral("{\"format\":\"tessarium-stamps\",\"version\":%1,\"program\":"
                                  "\"1.0\",\"width\":%2,\"height\":%3,\"base\":\"FFFFFF\","
                                  "\"stamps\":[%4]}")
                       .arg(version)
                       .arg(sides[0], sides[1], stamps)
                       .toUtf8());
    }
    // A replay of `log` with the usual pieces; "@" stands for the private folder.
    int replay(const QString& log, const QStringList& more) {
        // --replay comes first; pieceArgs() and more follow, each "@name" turned into a path in
        // the folder.
        QStringList arguments{"--replay", path(log)};
        for (const QString& argument : pieceArgs() + more) {
            arguments << (argument.startsWith(u'@') ? path(argument.mid(1)) : argument);
        }
        return run(arguments);
    }
};

struct Kind {
    const char* name;
    QStringList fill; // besides the pieces, the seed, the log and the output
};

void PrintTo(const Kind& c, std::ostream* os) {
    *os << c.name;
}

class ReplayKind : public Replay, public ::testing::WithParamInterface<Kind> {};

// The log of a fill, replayed with the very same pieces, gives the fill's bytes.
TEST_P(ReplayKind, WithTheSamePiecesGivesTheSameBytes) {
    // start.bmp is written for every case; only OntoATexture fills onto it, and its replay needs
    // the same start.
    imageio::savePicture(editor::Bitmap(40, 30, 0x6080A0), path("start.bmp"));
    QStringList fill = pieceArgs() + QStringList{"--seed", "11"};
    for (const QString& argument : GetParam().fill) {
        fill << (argument.startsWith(u'@') ? path(argument.mid(1)) : argument);
    }
    ASSERT_EQ(run(fill + QStringList{"--log", path("fill.json"), "--output", path("fill.bmp")}), 0)
        << err.toStdString();
    // Guards against an empty stamps list, which would make the byte comparison prove little.
    ASSERT_TRUE(bytesOf("fill.json").contains("\"slot\"")) << "no stamp was logged";
    QStringList onto;
    // A fill onto --texture is replayed onto the same start.bmp; other cases get no texture.
    if (GetParam().fill.contains("--texture")) {
        onto = {"--texture", "@start.bmp"};
    }
    // The replay gets no --size, --base or seed, so the byte match needs the log to supply the
    // size, the base and every placement.
    ASSERT_EQ(replay("fill.json", onto + QStringList{"--output", "@again.bmp"}), 0)
        << err.toStdString();
    EXPECT_EQ(bytesOf("again.bmp"), bytesOf("fill.bmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayKind,
    ::testing::Values(
        Kind{"FreeDarker", {"--size", "40x30"}},
        Kind{"AnywhereCopy",
             {"--size", "40x30", "--kind", "zufall", "--steps", "60", "--blend", "kopie"}},
        Kind{"RemainingLighterOnBlack", {"--size", "40x30", "--kind", "rest", "--base", "000000"}},
        Kind{"Mirror", {"--size", "40x30", "--mirror"}},
        Kind{"Rotate", {"--size", "40x30", "--rotate"}},
        Kind{"AngleAndScale",
             {"--size", "40x30", "--rotate", "--angle", "90", "--scale", "40:250"}},
        Kind{"ColourShift",
             {"--size", "40x30", "--value", "30", "--hue", "90", "--saturation", "50"}},
        Kind{"CutOutWithSoftEdge",
             {"--size", "40x30", "--key", "806020", "--key-tolerance", "10", "--soft-edge", "2",
              "--angle", "30"}},
        Kind{"NoWrap", {"--size", "40x30", "--no-wrap", "--kind", "zufall", "--steps", "80"}},
        // Pieces larger than the texture wrap on both axes at once.
        Kind{"WrapsOnATinyTexture",
             {"--size", "4x3", "--kind", "zufall", "--steps", "20", "--rotate", "--scale",
              "100:300"}},
        Kind{"SpacingWeightsCoverage",
             {"--size", "40x30", "--kind", "zufall", "--spacing", "4", "--weights", "1,3",
              "--coverage", "80", "--tolerance", "5"}},
        Kind{"OntoATexture",
             {"--texture", "@start.bmp", "--kind", "zufall", "--steps", "40", "--rotate", "--angle",
              "20"}}));

// Each variant of a repeat writes its own log, named as its picture is numbered.
TEST_F(Replay, EachVariantOfARepeatHasItsOwnLog) {
    // With --repeat 2 the log names are numbered like the pictures: run-1.json and run-2.json
    // beside v-1.bmp and v-2.bmp.
    ASSERT_EQ(
        run(pieceArgs() + QStringList{"--size", "24x24", "--rotate", "--seed", "3", "--repeat", "2",
                                      "--log", path("run.json"), "--output", path("v.bmp")}),
        0)
        << err.toStdString();
    for (const char* n : {"1", "2"}) {
        ASSERT_EQ(replay(QStringLiteral("run-%1.json").arg(n),
                         {"--output", QStringLiteral("@again-%1.bmp").arg(n)}),
                  0)
            << err.toStdString();
        EXPECT_EQ(bytesOf(QStringLiteral("again-%1.bmp").arg(n)),
                  bytesOf(QStringLiteral("v-%1.bmp").arg(n)));
    }
    // The two variants come from different seeds, so their logs must differ.
    EXPECT_NE(bytesOf("run-1.json"), bytesOf("run-2.json"));
}

// Height pieces that are the grey of the colour pieces, laid down with Kopie and no colour
// shift, give the grey of the colour texture.
TEST_F(Replay, HeightFromGreyPiecesIsTheGreyOfTheColourTexture) {
    // Grey copies of both pieces, grey-a.bmp and grey-b.png, in the slot order the colour fill
    // used.
    for (const char* name : {"a.bmp", "b.png"}) {
        imageio::savePicture(greyOf(pictureOf(name)), path(QStringLiteral("grey-") + name));
    }
    ASSERT_EQ(run(pieceArgs() + QStringList{"--size", "40x30", "--rotate", "--blend", "kopie",
                                            "--kind", "zufall", "--steps", "50", "--seed", "5",
                                            "--log", path("c.json"), "--output", path("c.bmp")}),
              0);
    // The colour fill's log replayed with the grey pieces as a height map, with Kopie and a white
    // base.
    ASSERT_EQ(
        run({"--replay", path("c.json"), "--slot", path("grey-a.bmp"), "--slot", path("grey-b.png"),
             "--map", "height", "--blend", "kopie", "--base", "FFFFFF", "--output", path("h.bmp")}),
        0)
        << err.toStdString();
    // Every pixel must equal the grey of the colour result.
    EXPECT_TRUE(pictureOf("h.bmp") == greyOf(pictureOf("c.bmp")));
}

// A normal map pointing to +X: upright it stays, a quarter turn points it along Y, a mirror to
// -X; the empty area is the flat normal.
TEST_F(Replay, NormalsTurnWithTheirStamp) {
    // A 3x3 piece of the colour 0xFF8080.
    imageio::savePicture(editor::Bitmap(3, 3, editor::fromRgb(0xFF8080)), path("x.bmp"));
    const QString stamp = QStringLiteral(
        "{\"slot\":0,\"file\":\"x.bmp\",\"orientation\":%1,\"x\":%2,\"y\":4,\"blend\":\"kopie\"}");
    // Stamps at x = 1, 5 and 9 on row 4 with orientations 0, 5 and 6, and one at x = 1, y = 8 with
    // orientation 1; being 4 apart, the 3-pixel pieces do not overlap.
    writeLog("n.json", stamp.arg(0).arg(1) + u',' + stamp.arg(5).arg(5) + u',' +
                           stamp.arg(6).arg(9) + u',' +
                           stamp.arg(1).arg(1).replace("\"y\":4", "\"y\":8"));
    ASSERT_EQ(run({"--replay", path("n.json"), "--slot", path("x.bmp"), "--map", "normal",
                   "--output", path("n.bmp")}),
              0)
        << err.toStdString();
    const editor::Bitmap normals = pictureOf("n.bmp");
    const auto rgb = [&](int x, int y) { return editor::toRgb(normals.pixel(x, y)); };
    // Orientation 0 leaves the colour as drawn.
    EXPECT_EQ(rgb(1, 4), 0xFF8080u);
    for (const int x : {5, 9}) {
        const std::uint32_t turned = rgb(x, 4);
        // The turned stamps keep red at the middle value 0x80 and move the strong component into
        // green, as 0x01 or 0xFF.
        EXPECT_EQ(turned >> 16, 0x80u) << x;
        EXPECT_TRUE((turned >> 8 & 0xFF) == 0x01 || (turned >> 8 & 0xFF) == 0xFF) << x;
    }
    EXPECT_NE(rgb(5, 4), rgb(9, 4)) << "two different quarter turns point opposite ways";
    // Red becomes 0x01 in place of 0xFF; green and blue stay as drawn.
    EXPECT_EQ(rgb(1, 8), 0x018080u);
    // (11, 0) is expected to be untouched and to show 0x8080FF.
    EXPECT_EQ(rgb(11, 0), 0x8080FFu);
}

// A mask paints one grey per slot over black, or each stamp's number.
TEST_F(Replay, MasksGiveEachSlotOrStampItsValue) {
    const QString stamp = QStringLiteral(
        "{\"slot\":%1,\"file\":\"p\",\"orientation\":0,\"x\":%2,\"y\":5,\"blend\":\"dunkel\"}");
    // Two stamps in a 16x16 log, slot 0 at x = 3 and slot 1 at x = 9, both at y = 5; the pixels
    // come from the slots given by pieceArgs(), not from the file name "p".
    writeLog("m.json", stamp.arg(0).arg(3) + u',' + stamp.arg(1).arg(9), "16x16");
    ASSERT_EQ(replay("m.json", {"--map", "mask", "--output", "@slots.bmp"}), 0);
    const editor::Bitmap perSlot = pictureOf("slots.bmp");
    // With two slots the expected greys are 0x808080 and 0xFFFFFF, and pixels no stamp covers stay
    // black.
    EXPECT_EQ(editor::toRgb(perSlot.pixel(3, 5)), 0x808080u);
    EXPECT_EQ(editor::toRgb(perSlot.pixel(9, 5)), 0xFFFFFFu);
    EXPECT_EQ(editor::toRgb(perSlot.pixel(15, 15)), 0u);
    // --mask-by stamp puts each stamp's number, counted from 1 in log order, in place of the slot
    // grey.
    ASSERT_EQ(replay("m.json", {"--map", "mask", "--mask-by", "stamp", "--output", "@stamps.bmp"}),
              0);
    const editor::Bitmap stamps = pictureOf("stamps.bmp");
    EXPECT_EQ(editor::toRgb(stamps.pixel(3, 2)), 0x010000u); // red is the low byte of the number
    EXPECT_EQ(editor::toRgb(stamps.pixel(9, 5)), 0x020000u);
}

// Height keeps the higher ground where stamps overlap unless Kopie lets the later one win.
TEST_F(Replay, HeightKeepsTheHigherGroundUnlessKopieIsGiven) {
    // Two flat 3x3 pieces, a light one and a dark one, laid at the same spot.
    imageio::savePicture(editor::Bitmap(3, 3, 0xC0C0C0), path("high.bmp"));
    imageio::savePicture(editor::Bitmap(3, 3, 0x404040), path("low.bmp"));
    const QString stamp = QStringLiteral(
        "{\"slot\":%1,\"file\":\"p\",\"orientation\":0,\"x\":4,\"y\":4,\"blend\":\"dunkel\"}");
    // The light slot 0 comes first and the dark slot 1 second, so only the blend decides which
    // shows.
    writeLog("h.json", stamp.arg(0) + u',' + stamp.arg(1));
    const QStringList pieces{"--slot", path("high.bmp"), "--slot", path("low.bmp")};
    ASSERT_EQ(run(QStringList{"--replay", path("h.json"), "--map", "height", "--output",
                              path("higher.bmp")} +
                  pieces),
              0);
    // Without --blend the higher value stays, though it was drawn first.
    EXPECT_EQ(pictureOf("higher.bmp").pixel(4, 4), 0xC0C0C0u);
    ASSERT_EQ(run(QStringList{"--replay", path("h.json"), "--map", "height", "--blend", "kopie",
                              "--output", path("later.bmp")} +
                  pieces),
              0);
    // With kopie the later, darker stamp replaces it.
    EXPECT_EQ(pictureOf("later.bmp").pixel(4, 4), 0x404040u);
}

struct Refusal {
    const char* name;
    QString log; // "" keeps the good log
    QStringList more;
    const char* says;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class ReplayRefusal : public Replay, public ::testing::WithParamInterface<Refusal> {};

// Each refusal ends with exit 2, names the file and the place in German, and writes nothing.
TEST_P(ReplayRefusal, ExitsWithTwoAndSaysWhereInGerman) {
    // One entry for slot 1, b.png at (3, 3) on a 12x10 texture.
    const QString good = QStringLiteral("{\"slot\":1,\"file\":\"b.png\",\"orientation\":0,"
                                        "\"x\":3,\"y\":3,\"blend\":\"dunkel\"}");
    writeLog("log.json", good);
    QFile broken(path("broken.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    const QByteArray whole = bytesOf("log.json");
    // "truncated" drops the last 20 bytes, "damaged" turns every ':' into ';', and any other value
    // copies the log unchanged.
    broken.write(GetParam().log == "truncated" ? whole.left(whole.size() - 20)
                 : GetParam().log == "damaged" ? QByteArray(whole).replace(':', ';')
                                               : whole);
    broken.close();
    // "future" overwrites broken.json with a log of version 2.
    if (GetParam().log == "future") {
        writeLog("broken.json", good, "12x10", 2);
    }
    // 13x10, one column wider than the log's 12x10, for OtherSize.
    imageio::savePicture(editor::Bitmap(13, 10), path("other.bmp"));

    // An empty log field replays the good log.json and leaves the refusal to the options.
    const QString log = GetParam().log.isEmpty() ? "log.json" : "broken.json";
    QStringList more = GetParam().more;
    // more is a copy, so appending --output leaves the parameter alone.
    EXPECT_EQ(replay(log, more << "--output"
                               << "@out.bmp"),
              2);
    EXPECT_TRUE(err.contains(QString::fromUtf8(GetParam().says))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.bmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplayRefusal,
    ::testing::Values(
        Refusal{"Damaged", "damaged", {}, "broken.json\" ist beschädigt: ungültiges JSON bei Byte"},
        Refusal{"Truncated", "truncated", {}, "broken.json\" ist unvollständig"},
        Refusal{"FutureVersion", "future", {}, "broken.json\" stammt aus einer neueren"},
        Refusal{"OtherSize", "", {"--texture", "@other.bmp"}, "gehört zu einer Textur von 12x10"},
        Refusal{"FillOption", "", {"--steps", "5"}, "--steps gilt nicht für --replay"},
        Refusal{"UnknownMap", "", {"--map", "rough"}, "Unbekannte Karte \"rough\""},
        Refusal{"BlendOfAColourReplay", "", {"--blend", "kopie"}, "nur für --map height"},
        Refusal{"MaskByWithoutMask", "", {"--mask-by", "slot"}, "nur für --map mask"},
        Refusal{"BaseAndTexture",
                "",
                {"--base", "000000", "--texture", "@other.bmp"},
                "schließen einander bei --replay aus"}));

// A slot the log names but the command line does not give: the entry and field are named.
TEST_F(Replay, ASlotNotGivenIsRefusedAtItsEntry) {
    // The log uses slot 1, but only one --slot is given.
    writeLog("log.json", QStringLiteral("{\"slot\":1,\"file\":\"b.png\",\"orientation\":0,"
                                        "\"x\":3,\"y\":3,\"blend\":\"dunkel\"}"));
    EXPECT_EQ(
        run({"--replay", path("log.json"), "--slot", path("a.bmp"), "--output", path("out.bmp")}),
        2);
    // The message names the file, the entry counted from 1, and the field.
    EXPECT_TRUE(err.contains("log.json\", Eintrag 1, Feld \"slot\": Stück 1 wurde nicht "
                             "angegeben"))
        << err.toStdString();
}

} // namespace
