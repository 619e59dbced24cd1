/*
 * Feeds stamp log documents that must be refused to the decoder and checks the exact message,
 * which names the file and, for field faults, the header or the numbered entry and the field. Most
 * cases start from one valid log and change a single header or stamp field, so each message points
 * to one fault; the rest are hand-written text or cut bytes. A second test has a FIFO and an
 * oversized file refused by the loader.
 */
#include "stamplog/StampLogReader.h"

#include "errors/UserFacingError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>

namespace {

// Two identical stamps, so a change to the second shows up as entry 2 in the messages; both use
// slot 1, and width 256 bounds x to 0 through 255.
QJsonObject validLog() {
    const QJsonObject stamp{{"slot", 1}, {"file", "a.png"}, {"orientation", 0},
                            {"x", 0},    {"y", 0},          {"blend", "dunkel"}};
    return QJsonObject{{"format", "tessarium-stamps"},
                       {"version", 1},
                       {"program", "1.0"},
                       {"width", 256},
                       {"height", 128},
                       {"base", "FFFFFF"},
                       {"stamps", QJsonArray{stamp, stamp}}};
}

// toJson writes indented text by default, so the byte offsets in the damaged cases depend on that
// layout.
QByteArray text(const QJsonObject& root) {
    return QJsonDocument(root).toJson();
}

// The valid log with one header field set; an undefined value removes it.
QByteArray withHeader(const QString& key, const QJsonValue& value) {
    QJsonObject root = validLog();
    root.insert(key, value);
    return text(root);
}

// The valid log with field `key` of its second stamp set, inside `object` when one is named.
QByteArray withStamp(const QString& key, const QJsonValue& value, const QString& object = {}) {
    QJsonObject root = validLog();
    QJsonArray stamps = root.value("stamps").toArray();
    QJsonObject stamp = stamps.at(1).toObject();
    if (object.isEmpty()) {
        stamp.insert(key, value);
    } else {
        // A cut-out object starts from a full set of fields so that only the changed one is wrong;
        // a shift object starts empty.
        QJsonObject inner{{"key", "00FF00"}, {"tolerance", 10}, {"soft", 1}};
        if (object == "shift") {
            inner = {};
        }
        inner.insert(key, value);
        stamp.insert(object, inner);
    }
    // The array and the stamp are values, so the changed stamp must be written back into the array
    // and the array into the root.
    stamps.replace(1, stamp);
    root.insert("stamps", stamps);
    return text(root);
}

struct Refusal {
    const char* name;
    QByteArray json;
    QString message;
    // Handed to the decoder as its count of slots; the default of 2 lets the valid log's slot 1
    // pass.
    int slotCount = 2;
};

// Lets googletest name a failing parameter by its case name instead of printing its bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

QString inHeader(const char* field, const char* reason) {
    return QStringLiteral("Stempelprotokoll \"t.json\", Kopf, Feld \"%1\": %2.").arg(field, reason);
}

// Entries are counted from 1 in messages, so the changed second stamp is always entry 2.
QString inStamp(const char* field, const char* reason) {
    return QStringLiteral("Stempelprotokoll \"t.json\", Eintrag 2, Feld \"%1\": %2.")
        .arg(field, reason);
}

std::vector<Refusal> refusals() {
    const QByteArray valid = text(validLog());
    QJsonObject wrongEntry = validLog();
    // A bare 7 as the second element makes entry 2 a number rather than an object.
    wrongEntry.insert("stamps", QJsonArray{validLog().value("stamps").toArray().at(0), 7});
    // The truncated case cuts the valid text at half its length, so the expected count is that
    // half, e.g. 400 bytes give 200. The zero-byte case expects the error at the first byte after
    // the valid document. The last two cases pass their own slot counts: 1 refuses slot 1, and 10
    // allows 0 through 9.
    return {
        {"empty", " \n", "Stempelprotokoll \"t.json\" ist leer."},
        {"truncated", valid.left(valid.size() / 2),
         QStringLiteral(
             "Stempelprotokoll \"t.json\" ist unvollständig: es endet nach %1 Bytes mitten "
             "in den Daten.")
             .arg(valid.size() / 2)},
        {"damaged", R"({"format": "tessarium-stamps", "version": 1 "width": 4})",
         "Stempelprotokoll \"t.json\" ist beschädigt: ungültiges JSON bei Byte 44."},
        // JSON that a lenient reader would take, and the format's own limits.
        {"duplicate field", QByteArray(valid).replace("\"x\": 0", "\"x\": 0, \"x\": 1"),
         "Stempelprotokoll \"t.json\" ist beschädigt: Feld \"x\" doppelt bei Byte 261."},
        {"control character in a text", QByteArray(valid).replace("a.png", "a\tb.png"),
         "Stempelprotokoll \"t.json\" ist beschädigt: ungültiges JSON bei Byte 178."},
        {"number without a leading digit", QByteArray(valid).replace("\"x\": 0", "\"x\": .5"),
         "Stempelprotokoll \"t.json\" ist beschädigt: ungültiges JSON bei Byte 255."},
        {"zero byte after the document", valid + QByteArray(1, '\0') + "junk",
         QStringLiteral("Stempelprotokoll \"t.json\" ist beschädigt: ungültiges JSON bei Byte %1.")
             .arg(valid.size())},
        {"nested too deep",
         withHeader("program", QJsonValue::Undefined)
             .replace("\"height\"", "\"program\": " + QByteArray(100, '[') + QByteArray(100, ']') +
                                        ", \"height\""),
         "Stempelprotokoll \"t.json\" ist beschädigt: zu tief verschachtelt bei Byte 137."},
        {"version out of range", withHeader("version", 0),
         inHeader("version", "0 liegt nicht zwischen 1 und 2147483647")},
        {"scale beyond --scale", withStamp("scale", 1000),
         inStamp("scale", "1000 liegt nicht zwischen 10 und 400")},
        {"not a log", R"({"format": "png"})",
         "Datei \"t.json\" ist kein Stempelprotokoll von Tessarium."},
        {"a list", "[1, 2]", "Datei \"t.json\" ist kein Stempelprotokoll von Tessarium."},
        {"future version", withHeader("version", 2),
         "Stempelprotokoll \"t.json\" stammt aus einer neueren Programmversion (Format 2, gelesen "
         "wird bis Format 1)."},
        {"version as text", withHeader("version", "1"),
         inHeader("version", "erwartet eine ganze Zahl")},
        {"width zero", withHeader("width", 0),
         inHeader("width", "0 liegt nicht zwischen 1 und 16384")},
        {"too many pixels", withHeader("height", 16384).replace("256", "16384"),
         inHeader("height", "16384x16384 ist größer als 64 Megapixel")},
        {"base colour", withHeader("base", "FFF"),
         inHeader("base", "\"FFF\" ist keine Farbe RRGGBB")},
        {"negative seed", withHeader("seed", "-1"),
         inHeader("seed", "\"-1\" ist keine ganze Zahl von 0 bis 18446744073709551615")},
        {"seed as number", withHeader("seed", 5), inHeader("seed", "erwartet einen Text")},
        {"no stamps", withHeader("stamps", QJsonValue::Undefined), inHeader("stamps", "fehlt")},
        {"unknown header field", withHeader("colour", 1), inHeader("colour", "unbekannt")},
        {"entry not an object", text(wrongEntry),
         "Stempelprotokoll \"t.json\", Eintrag 2: erwartet ein Objekt."},
        {"no x", withStamp("x", QJsonValue::Undefined), inStamp("x", "fehlt")},
        {"x not whole", withStamp("x", 1.5), inStamp("x", "erwartet eine ganze Zahl")},
        {"x beyond the width", withStamp("x", 256),
         inStamp("x", "256 liegt nicht zwischen 0 und 255")},
        {"orientation", withStamp("orientation", 8),
         inStamp("orientation", "8 liegt nicht zwischen 0 und 7")},
        {"blend", withStamp("blend", "mix"),
         inStamp("blend", "unbekannter Wert \"mix\" (erlaubt: kopie, dunkel, hell)")},
        {"wrap", withStamp("wrap", "z"),
         inStamp("wrap", "unbekannter Wert \"z\" (erlaubt: x, y, xy)")},
        {"angle as text", withStamp("angle", "90"), inStamp("angle", "erwartet eine Zahl")},
        {"angle", withStamp("angle", 360.5),
         inStamp("angle", "360.5 liegt nicht zwischen -360 und 360")},
        {"scale", withStamp("scale", 0), inStamp("scale", "0 liegt nicht zwischen 10 und 400")},
        {"hue", withStamp("hue", 200, "shift"),
         inStamp("shift.hue", "200 liegt nicht zwischen -180 und 180")},
        {"unknown shift field", withStamp("gamma", 1, "shift"),
         inStamp("shift.gamma", "unbekannt")},
        {"cut-out without key", withStamp("key", QJsonValue::Undefined, "cutout"),
         inStamp("cutout.key", "fehlt")},
        {"cut-out tolerance", withStamp("tolerance", 256, "cutout"),
         inStamp("cutout.tolerance", "256 liegt nicht zwischen 0 und 255")},
        // Beyond the cut-out's own limit, a replay would fail on it.
        {"cut-out soft edge", withStamp("soft", 65, "cutout"),
         inStamp("cutout.soft", "65 liegt nicht zwischen 0 und 64")},
        {"file name as number", withStamp("file", 3), inStamp("file", "erwartet einen Text")},
        {"unknown stamp field", withStamp("rotation", 1), inStamp("rotation", "unbekannt")},
        {"slot not given", valid,
         "Stempelprotokoll \"t.json\", Eintrag 1, Feld \"slot\": Stück 1 wurde nicht angegeben "
         "(angegeben: 1, gezählt ab 0).",
         1},
        {"slot beyond the editor's", withStamp("slot", 10),
         inStamp("slot", "10 liegt nicht zwischen 0 und 9"), 10},
    };
}

class StampLogRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(StampLogRefusal, NamesTheFileAndThePlace) {
    // A decoder that accepts reaches FAIL; an exception of another type is not caught here and
    // fails the test as well.
    try {
        stamplog::decodeStampLog(GetParam().json, "t.json", GetParam().slotCount);
        FAIL() << "accepted";
    } catch (const errors::UserFacingError& error) {
        // Compared as std::string so a mismatch prints both messages readably.
        EXPECT_EQ(error.message().toStdString(), GetParam().message.toStdString());
    }
}

// ValuesIn takes the cases from one call to refusals() when the suite is registered.
INSTANTIATE_TEST_SUITE_P(Documents, StampLogRefusal, ::testing::ValuesIn(refusals()));

// A file that cannot be read whole is refused before any of it is parsed.
TEST(StampLogFile, RefusesAFifoAndAFileAboveTheCapWithoutReadingIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath("fifo.json");
    // A FIFO with no writer would block a plain open for reading, so the throw shows it is refused
    // before any read; 10 is the slot count.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_THROW(stamplog::loadStampLog(fifo, 10), errors::UserFacingError);

    const QString huge = folder.filePath("huge.json");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte past 256 MiB, the smallest size the cap must refuse.
    ASSERT_TRUE(file.resize(qint64{256} * 1024 * 1024 + 1)); // sparse
    file.close();
    try {
        stamplog::loadStampLog(huge, 10);
        FAIL() << "accepted";
    } catch (const errors::UserFacingError& error) {
        // The message carries the path exactly as it was passed in.
        EXPECT_EQ(error.message().toStdString(),
                  QStringLiteral("Stempelprotokoll \"%1\" ist zu groß (über 256 MB).")
                      .arg(huge)
                      .toStdString());
    }
}

} // namespace
