#include "StampLogReader.h"

#include "JsonFields.h"
#include "StampLogFormat.h"

#include "editor/CutOut.h"
#include "editor/FillSettings.h"
#include "editor/SizeLimit.h"
#include "errors/UserFacingError.h"
#include "imageio/RegularFile.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <limits>

namespace stamplog {

namespace {

using namespace Qt::Literals::StringLiterals;

// Qt reports a text that stops early at or past its end; anything else is damage at the offset.
[[noreturn]] void refuseText(const LogPlace& file, const QJsonParseError& error, qsizetype size) {
    if (error.offset >= size) {
        file.refuseFile(
            QStringLiteral("ist unvollständig: es endet nach %1 Bytes mitten in den Daten")
                .arg(size));
    }
    file.refuseFile(
        QStringLiteral("ist beschädigt: ungültiges JSON bei Byte %1").arg(error.offset));
}

std::optional<std::uint64_t> readSeed(JsonFields& header) {
    const std::optional<QString> text = header.optionalText("seed"_L1);
    if (!text) {
        return std::nullopt;
    }
    bool ok = !text->isEmpty() &&
              std::all_of(text->begin(), text->end(), [](QChar c) { return c.isDigit(); });
    const qulonglong seed = ok ? text->toULongLong(&ok) : 0;
    if (!ok) {
        header.refuse("seed"_L1, QStringLiteral("\"%1\" ist keine ganze Zahl von 0 bis %2")
                                     .arg(*text)
                                     .arg(std::numeric_limits<std::uint64_t>::max()));
    }
    return seed;
}

// Reads the header into `log`; a future version is refused before any other field is looked at,
// since its fields may mean something else.
void readHeader(JsonFields& header, const LogPlace& file, editor::StampLog& log) {
    header.text("format"_L1);
    const int version = header.integer("version"_L1, 1, std::numeric_limits<int>::max());
    if (version > kFormatVersion) {
        file.refuseFile(QStringLiteral("stammt aus einer neueren Programmversion (Format %1, "
                                       "gelesen wird bis Format %2)")
                            .arg(version)
                            .arg(kFormatVersion));
    }
    header.text("program"_L1);
    log.width = header.integer("width"_L1, 1, editor::kMaxSide);
    log.height = header.integer("height"_L1, 1, editor::kMaxSide);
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
    shift.value = fields.number("value"_L1, -100, 100, 0);
    shift.hue = fields.number("hue"_L1, -180, 180, 0);
    shift.saturation = fields.number("saturation"_L1, -100, 100, 0);
    fields.refuseUnknown();
    return shift;
}

editor::StampRecord::CutOut readCutOut(JsonFields& fields) {
    editor::StampRecord::CutOut cutOut;
    cutOut.key = fields.color("key"_L1);
    cutOut.tolerance = fields.integer("tolerance"_L1, 0, editor::kMaxKeyTolerance);
    cutOut.softEdge = fields.integer("soft"_L1, 0, editor::kMaxSoftEdge);
    fields.refuseUnknown();
    return cutOut;
}

void readSlot(JsonFields& fields, int slotCount, editor::StampRecord& stamp) {
    stamp.slot = fields.integer("slot"_L1, 0, editor::kSlotCount - 1);
    if (stamp.slot >= slotCount) {
        fields.refuse("slot"_L1,
                      QStringLiteral("Stück %1 wurde nicht angegeben (angegeben: %2, gezählt ab 0)")
                          .arg(stamp.slot)
                          .arg(slotCount));
    }
    stamp.slotFile = fields.text("file"_L1).toStdString();
}

editor::StampRecord readStamp(JsonFields& fields, const editor::StampLog& log, int slotCount) {
    editor::StampRecord stamp;
    readSlot(fields, slotCount, stamp);
    stamp.orientation = fields.integer("orientation"_L1, 0, 7);
    stamp.x = fields.integer("x"_L1, 0, log.width - 1);
    stamp.y = fields.integer("y"_L1, 0, log.height - 1);
    stamp.blend = static_cast<editor::BlendMode>(fields.choice("blend"_L1, kBlendNames));
    if (fields.has("wrap"_L1)) {
        const int wrap = fields.choice("wrap"_L1, kWrapNames) + 1;
        stamp.wrap = {(wrap & 1) != 0, (wrap & 2) != 0};
    }
    stamp.angle = fields.number("angle"_L1, -360, 360, 0);
    stamp.scale = fields.number("scale"_L1, 1, 1000, 100);
    if (std::optional<JsonFields> shift = fields.optionalObject("shift"_L1)) {
        stamp.shift = readShift(*shift);
    }
    if (std::optional<JsonFields> cutOut = fields.optionalObject("cutout"_L1)) {
        stamp.cutOut = readCutOut(*cutOut);
    }
    fields.refuseUnknown();
    return stamp;
}

} // namespace

editor::StampLog decodeStampLog(const QByteArray& json, const QString& fileName, int slotCount) {
    const LogPlace file(fileName);
    if (json.trimmed().isEmpty()) {
        file.refuseFile(QStringLiteral("ist leer"));
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        refuseText(file, error, json.size());
    }
    const QJsonObject root = document.object();
    if (!document.isObject() ||
        root.value(QStringLiteral("format")) != QString::fromUtf16(kFormatName)) {
        throw errors::UserFacingError(
            QStringLiteral("Datei \"%1\" ist kein Stempelprotokoll von Tessarium.").arg(fileName));
    }
    editor::StampLog log;
    JsonFields header(root, file);
    readHeader(header, file, log);
    const QJsonArray stamps = header.list("stamps"_L1);
    header.refuseUnknown();
    log.stamps.reserve(static_cast<std::size_t>(stamps.size()));
    for (qsizetype i = 0; i < stamps.size(); ++i) {
        const LogPlace place(fileName, static_cast<int>(i + 1));
        const QJsonValue entry = stamps.at(i);
        if (!entry.isObject()) {
            place.refuseHere(QStringLiteral("erwartet ein Objekt"));
        }
        JsonFields fields(entry.toObject(), place);
        log.stamps.push_back(readStamp(fields, log, slotCount));
    }
    return log;
}

editor::StampLog loadStampLog(const QString& path, int slotCount) {
    QFile file(path);
    imageio::openRegularFile(file);
    const auto refuseSize = [&path] {
        LogPlace(path).refuseFile(
            QStringLiteral("ist zu groß (über %1 MB)").arg(kMaxLogBytes / (1024 * 1024)));
    };
    if (file.size() > kMaxLogBytes) {
        refuseSize();
    }
    const QByteArray json = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw errors::UserFacingError(QStringLiteral("Datei \"%1\" kann nicht gelesen werden. %2")
                                          .arg(path, file.errorString()));
    }
    if (json.size() > kMaxLogBytes) { // grown since its size was read
        refuseSize();
    }
    return decodeStampLog(json, path, slotCount);
}

} // namespace stamplog
