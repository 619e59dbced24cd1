/*
 * Decodes a stamp log from JSON text into an editor::StampLog and refuses anything it cannot take
 * fully, with a German error that names the place. loadStampLog and decodeStampLog both lead to
 * decodeDevice, which runs readPass twice over the same seekable device and then checkPositions.
 * Each pass streams the text through rapidjson's event reader: LogEvents hands over each stamp
 * object as it is met, and readStamp checks it at once. Once the text has ended, the header object
 * that LogEvents kept is read. The first pass only counts the stamps; the second keeps them in
 * storage reserved for exactly that count.
 */
#include "StampLogReader.h"

#include "DeviceStream.h"
#include "JsonFields.h"
#include "LogEvents.h"
#include "StampLogFormat.h"

#include "editor/fill/FillSettings.h"
#include "editor/paint/CutOut.h"
#include "editor/raster/SizeLimit.h"
#include "errors/UserFacingError.h"
#include "frontend/EditorText.h"
#include "imageio/files/RegularFile.h"

#include <QBuffer>
#include <QFile>

#include <rapidjson/error/error.h>
#include <rapidjson/reader.h>

#include <limits>

namespace stamplog {

namespace {

using namespace Qt::Literals::StringLiterals;

// The seed is kept as text, since a JSON number would lose bits. A missing field gives no seed;
// text that parseSeed cannot read is refused with the allowed range from 0 to kMaxSeed.
std::optional<std::uint64_t> readSeed(JsonFields& header) {
    const std::optional<QString> text = header.optionalText("seed"_L1);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> seed = editor::parseSeed(text->toStdString());
    if (!seed) {
        header.refuse("seed"_L1, QStringLiteral("\"%1\" ist keine ganze Zahl von %2")
                                     .arg(*text, QString::fromStdString(
                                                     editor::rangeText(0, editor::kMaxSeed))));
    }
    return seed;
}

// Reads the header into `log`; a future version is refused before any other field is looked at,
// since its fields may mean something else.
void readHeader(JsonFields& header, const LogPlace& file, editor::StampLog& log) {
    // Only the presence of "format" matters to readPass, which checks for it separately; here it
    // is taken in, so refuseUnknown does not object to it.
    header.text("format"_L1);
    const int version = header.integer("version"_L1, 1, std::numeric_limits<int>::max());
    if (version > kFormatVersion) {
        refuseFutureVersion(file, version);
    }
    header.text("program"_L1);
    log.width = header.integer("width"_L1, 1, editor::kMaxSide);
    log.height = header.integer("height"_L1, 1, editor::kMaxSide);
    // Each side may be within kMaxSide while the area is not; the message gives the limit in
    // megapixels as kMaxPixels divided by 1024 × 1024.
    if (!editor::sizeWithinLimit(log.width, log.height)) {
        header.refuse("height"_L1, QStringLiteral("%1x%2 ist größer als %3 Megapixel")
                                       .arg(log.width)
                                       .arg(log.height)
                                       .arg(editor::kMaxPixels / (1024 * 1024)));
    }
    log.base = header.color("base"_L1);
    log.seed = readSeed(header);
}

editor::StampRecord::Shift readShift(JsonFields& fields) {
    editor::StampRecord::Shift shift;
    // The last argument 0 matches the writer, which leaves out every part of a shift that is zero.
    shift.value = fields.number("value"_L1, -100, 100, 0);
    shift.hue = fields.number("hue"_L1, -180, 180, 0);
    shift.saturation = fields.number("saturation"_L1, -100, 100, 0);
    // Only fields read before this call count as known, so every read has to come first.
    fields.refuseUnknown();
    return shift;
}

editor::StampRecord::CutOut readCutOut(JsonFields& fields) {
    editor::StampRecord::CutOut cutOut;
    // All three fields are required, since the writer always writes every one of them.
    cutOut.key = fields.color("key"_L1);
    cutOut.tolerance = fields.integer("tolerance"_L1, 0, editor::kMaxKeyTolerance);
    cutOut.softEdge = fields.integer("soft"_L1, 0, editor::kMaxSoftEdge);
    fields.refuseUnknown();
    return cutOut;
}

void readSlot(JsonFields& fields, int slotCount, editor::StampRecord& stamp) {
    // There are two limits: the first is the largest slot the program has at all, the second is
    // the number the caller gave. For example, with slotCount 3, slot 5 is refused with
    // "angegeben: 3".
    stamp.slot = fields.integer("slot"_L1, 0, editor::kSlotCount - 1);
    if (stamp.slot >= slotCount) {
        fields.refuse("slot"_L1,
                      QStringLiteral("Stück %1 wurde nicht angegeben (angegeben: %2, gezählt ab 0)")
                          .arg(stamp.slot)
                          .arg(slotCount));
    }
    stamp.slotFile = fields.utf8("file"_L1);
}

// The position is held to the largest texture here; the header, which may come after the
// stamps, holds it to the log's own size once it is read (checkPositions).
editor::StampRecord readStamp(JsonFields& fields, int slotCount) {
    editor::StampRecord stamp;
    readSlot(fields, slotCount, stamp);
    // Eight orientation codes, 0 to 7.
    stamp.orientation = fields.integer("orientation"_L1, 0, 7);
    stamp.x = fields.integer("x"_L1, 0, editor::kMaxSide - 1);
    stamp.y = fields.integer("y"_L1, 0, editor::kMaxSide - 1);
    // The index into kBlendNames becomes the BlendMode directly, because the names stand in the
    // enum's order.
    stamp.blend = static_cast<editor::BlendMode>(fields.choice("blend"_L1, kBlendNames));
    if (fields.has("wrap"_L1)) {
        // The choice index plus one gives the wrap bits. For example, "y" has index 1, which gives
        // 2: x is false and y is true. "xy" gives 3, so both are true.
        const int wrap = fields.choice("wrap"_L1, kWrapNames) + 1;
        stamp.wrap = {(wrap & 1) != 0, (wrap & 2) != 0};
    }
    stamp.angle = fields.number("angle"_L1, -360, 360, 0);
    // As --scale allows: a replay then costs no more per stamp than a fill could.
    stamp.scale =
        fields.number("scale"_L1, editor::kMinScalePercent, editor::kMaxScalePercent, 100);
    if (std::optional<JsonFields> shift = fields.optionalObject("shift"_L1)) {
        stamp.shift = readShift(*shift);
    }
    if (std::optional<JsonFields> cutOut = fields.optionalObject("cutout"_L1)) {
        stamp.cutOut = readCutOut(*cutOut);
    }
    fields.refuseUnknown();
    return stamp;
}

// Runs after the second pass, once the header is known. Entries are numbered k + 1, as LogPlace
// counts from 1. For example, with width 512, x 512 is refused with the range 0 to 511.
void checkPositions(const editor::StampLog& log, const QString& fileName) {
    for (std::size_t k = 0; k < log.stamps.size(); ++k) {
        const editor::StampRecord& stamp = log.stamps[k];
        const LogPlace place(fileName, static_cast<int>(k + 1));
        if (stamp.x >= log.width) {
            place.refuseField(u"x"_s, JsonFields::outOfRange(stamp.x, 0, log.width - 1));
        }
        if (stamp.y >= log.height) {
            place.refuseField(u"y"_s, JsonFields::outOfRange(stamp.y, 0, log.height - 1));
        }
    }
}

// The JSON reader's complaint about the text itself, at the byte it could not go on from.
[[noreturn]] void refuseText(const LogPlace& file, rapidjson::ParseErrorCode code,
                             std::size_t offset, std::size_t size) {
    // There are three outcomes: no value at all, an error at or past the last byte (the text was
    // cut off), or an error inside the text at the reported offset.
    if (code == rapidjson::kParseErrorDocumentEmpty) {
        file.refuseFile(QStringLiteral("ist leer"));
    }
    if (offset >= size) {
        file.refuseFile(
            QStringLiteral("ist unvollständig: es endet nach %1 Bytes mitten in den Daten")
                .arg(size));
    }
    file.refuseFile(QStringLiteral("ist beschädigt: ungültiges JSON bei Byte %1").arg(offset));
}

[[noreturn]] void refuseSize(const QString& fileName) {
    // The limit is given in MB: 256 for kMaxLogBytes.
    LogPlace(fileName).refuseFile(
        QStringLiteral("ist zu groß (über %1 MB)").arg(kMaxLogBytes / (1024 * 1024)));
}

// One pass over the text. Without `into`, the stamps are only read and counted; with it, they
// are kept, and there may be no more of them than `expected`, which the first pass counted.
struct Pass {
    // A reference, so the Pass must not outlive the caller's name; decodeDevice builds each Pass
    // for one call only.
    const QString& fileName;
    int slotCount;
    editor::StampLog* into = nullptr;
    // The count from the first pass; only used when `into` is set.
    std::size_t expected = 0;
};

std::size_t readPass(QIODevice& device, qint64 size, const Pass& pass, editor::StampLog& log) {
    // Wraps the device for rapidjson; Tell() is the number of bytes taken so far.
    DeviceStream stream(device);
    std::size_t count = 0;
    LogEvents events(
        pass.fileName,
        [&](const JsonObject& object, int entry) {
            // `entry` is the stamp's number, which errors name.
            JsonFields fields(object, LogPlace(pass.fileName, entry));
            editor::StampRecord stamp = readStamp(fields, pass.slotCount);
            // The limit is measured in bytes consumed. loadStampLog has already checked the file
            // size, but decodeStampLog's buffer meets it only here, once a stamp ends past the
            // limit.
            if (stream.Tell() > std::size_t(kMaxLogBytes)) {
                refuseSize(pass.fileName);
            }
            if (pass.into != nullptr) {
                // More stamps in the second pass than the first counted means the device changed
                // between the passes. The pass refuses here rather than let the vector grow past
                // its reserve.
                if (count == pass.expected) {
                    LogPlace(pass.fileName)
                        .refuseFile(QStringLiteral("hat sich beim Lesen geändert"));
                }
                pass.into->stamps.push_back(std::move(stamp));
            }
            ++count;
        },
        [&stream] { return stream.Tell(); });
    rapidjson::Reader reader;
    // This asks the reader to check the UTF-8, to parse without recursion so that deep nesting
    // cannot exhaust the stack, and to read numbers at full precision.
    constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag |
                                rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag;
    const LogPlace file(pass.fileName);
    if (!reader.Parse<kFlags>(stream, events)) {
        refuseText(file, reader.GetParseErrorCode(), reader.GetErrorOffset(), std::size_t(size));
    }
    // A read error of the device is reported as such, apart from any complaint about the JSON.
    if (stream.failed()) {
        throw errors::UserFacingError(QStringLiteral("Datei \"%1\" kann nicht gelesen werden. %2")
                                          .arg(pass.fileName, device.errorString()));
    }
    // The JSON reader takes a zero byte for the end of the text.
    if (stream.Tell() < std::size_t(size)) {
        // If parsing stopped early at a zero byte, bytes remain; they are refused at the byte
        // where the stop happened.
        file.refuseFile(
            QStringLiteral("ist beschädigt: ungültiges JSON bei Byte %1").arg(stream.Tell()));
    }
    // The header is read only after the whole text, because it may stand after the stamps. Both
    // passes read it into `log`, and the second writes the same values again.
    JsonFields header(events.header(), file);
    // A document without a "format" field is taken as no stamp log at all, rather than having its
    // fields refused one by one.
    if (!events.header().has(*events.header().indexOf("format"))) {
        throw errors::UserFacingError(
            QStringLiteral("Datei \"%1\" ist kein Stempelprotokoll von Tessarium.")
                .arg(pass.fileName));
    }
    readHeader(header, file, log);
    // The stamps themselves went through the callback as the text was read; here the list is only
    // taken as a header field, before refuseUnknown.
    header.list("stamps"_L1);
    header.refuseUnknown();
    return count;
}

// Reads the text twice: first to count the stamps, so that the second keeps them in exactly
// the room they need. Memory is then the stamps and a small constant, whatever the text holds.
editor::StampLog decodeDevice(QIODevice& device, qint64 size, const QString& fileName,
                              int slotCount) {
    editor::StampLog log;
    // The first pass keeps nothing and only counts.
    const std::size_t count = readPass(device, size, Pass{fileName, slotCount}, log);
    // The second pass needs the text from its start. QBuffer and QFile on a regular file can both
    // seek.
    if (!device.seek(0)) {
        throw errors::UserFacingError(QStringLiteral("Datei \"%1\" kann nicht gelesen werden. %2")
                                          .arg(fileName, device.errorString()));
    }
    log.stamps.reserve(count);
    // Its count is not needed: any stamp beyond `count` is already refused inside the pass.
    readPass(device, size, Pass{fileName, slotCount, &log, count}, log);
    // Positions can be held to the log's own width and height only now; readStamp checked them
    // against kMaxSide alone.
    checkPositions(log, fileName);
    return log;
}

} // namespace

editor::StampLog decodeStampLog(const QByteArray& json, const QString& fileName, int slotCount) {
    // QBuffer takes a pointer to a non-const QByteArray, hence the local.
    QByteArray data = json;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return decodeDevice(buffer, json.size(), fileName, slotCount);
}

editor::StampLog loadStampLog(const QString& path, int slotCount) {
    QFile file(path);
    imageio::openRegularFile(file);
    // An oversized file is refused from its size alone, before any byte is read.
    if (file.size() > kMaxLogBytes) {
        refuseSize(path);
    }
    return decodeDevice(file, file.size(), path, slotCount);
}

} // namespace stamplog
