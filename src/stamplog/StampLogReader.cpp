#include "StampLogReader.h"

#include "JsonFields.h"
#include "StampLogFormat.h"

#include "editor/SizeLimit.h"
#include "imageio/PlatformError.h"
#include "imageio/RegularFile.h"

#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <limits>

namespace stamplog {

namespace {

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
    const std::optional<QString> text = header.optionalText(QStringLiteral("seed"));
    if (!text) {
        return std::nullopt;
    }
    bool ok = !text->isEmpty() &&
              std::all_of(text->begin(), text->end(), [](QChar c) { return c.isDigit(); });
    const qulonglong seed = ok ? text->toULongLong(&ok) : 0;
    if (!ok) {
        header.refuse(QStringLiteral("seed"),
                      QStringLiteral("\"%1\" ist keine ganze Zahl von 0 bis %2")
                          .arg(*text)
                          .arg(std::numeric_limits<std::uint64_t>::max()));
    }
    return seed;
}

// Reads the header into `log`; a future version is refused before any other field is looked at,
// since its fields may mean something else.
void readHeader(JsonFields& header, const LogPlace& file, editor::StampLog& log) {
    header.text(QStringLiteral("format"));
    const int version =
        header.integer(QStringLiteral("version"), 1, std::numeric_limits<int>::max());
    if (version > kFormatVersion) {
        file.refuseFile(QStringLiteral("stammt aus einer neueren Programmversion (Format %1, "
                                       "gelesen wird bis Format %2)")
                            .arg(version)
                            .arg(kFormatVersion));
    }
    header.text(QStringLiteral("program"));
    log.width = header.integer(QStringLiteral("width"), 1, editor::kMaxSide);
    log.height = header.integer(QStringLiteral("height"), 1, editor::kMaxSide);
    if (!editor::sizeWithinLimit(log.width, log.height)) {
        header.refuse(QStringLiteral("height"), QStringLiteral("%1x%2 ist größer als %3 Megapixel")
                                                    .arg(log.width)
                                                    .arg(log.height)
                                                    .arg(editor::kMaxPixels / (1024 * 1024)));
    }
    log.base = header.color(QStringLiteral("base"));
    log.seed = readSeed(header);
}

editor::StampRecord::Shift readShift(JsonFields& fields) {
    editor::StampRecord::Shift shift;
    shift.value = fields.number(QStringLiteral("value"), -100, 100, 0);
    shift.hue = fields.number(QStringLiteral("hue"), -180, 180, 0);
    shift.saturation = fields.number(QStringLiteral("saturation"), -100, 100, 0);
    fields.refuseUnknown();
    return shift;
}

editor::StampRecord::CutOut readCutOut(JsonFields& fields) {
    editor::StampRecord::CutOut cutOut;
    cutOut.key = fields.color(QStringLiteral("key"));
    cutOut.tolerance = fields.integer(QStringLiteral("tolerance"), 0, 255);
    cutOut.softEdge = fields.integer(QStringLiteral("soft"), 0, 255);
    fields.refuseUnknown();
    return cutOut;
}

void readSlot(JsonFields& fields, int slotCount, editor::StampRecord& stamp) {
    stamp.slot = fields.integer(QStringLiteral("slot"), 0, kMaxSlots - 1);
    if (stamp.slot >= slotCount) {
        fields.refuse(QStringLiteral("slot"),
                      QStringLiteral("Stück %1 wurde nicht angegeben (angegeben: %2, gezählt ab 0)")
                          .arg(stamp.slot)
                          .arg(slotCount));
    }
    stamp.slotFile = fields.text(QStringLiteral("file")).toStdString();
}

editor::StampRecord readStamp(JsonFields& fields, const editor::StampLog& log, int slotCount) {
    editor::StampRecord stamp;
    readSlot(fields, slotCount, stamp);
    stamp.orientation = fields.integer(QStringLiteral("orientation"), 0, 7);
    stamp.x = fields.integer(QStringLiteral("x"), 0, log.width - 1);
    stamp.y = fields.integer(QStringLiteral("y"), 0, log.height - 1);
    stamp.blend =
        static_cast<editor::BlendMode>(fields.choice(QStringLiteral("blend"), kBlendNames));
    if (fields.has(QStringLiteral("wrap"))) {
        const int wrap = fields.choice(QStringLiteral("wrap"), kWrapNames) + 1;
        stamp.wrap = {(wrap & 1) != 0, (wrap & 2) != 0};
    }
    stamp.angle = fields.number(QStringLiteral("angle"), -360, 360, 0);
    stamp.scale = fields.number(QStringLiteral("scale"), 1, 1000, 100);
    if (std::optional<JsonFields> shift = fields.optionalObject(QStringLiteral("shift"))) {
        stamp.shift = readShift(*shift);
    }
    if (std::optional<JsonFields> cutOut = fields.optionalObject(QStringLiteral("cutout"))) {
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
        throw imageio::PlatformError(
            QStringLiteral("Datei \"%1\" ist kein Stempelprotokoll von Tessarium.").arg(fileName));
    }
    editor::StampLog log;
    JsonFields header(root, file);
    readHeader(header, file, log);
    const QJsonArray stamps = header.list(QStringLiteral("stamps"));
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
        throw imageio::PlatformError(QStringLiteral("Datei \"%1\" kann nicht gelesen werden. %2")
                                         .arg(path, file.errorString()));
    }
    if (json.size() > kMaxLogBytes) { // grown since its size was read
        refuseSize();
    }
    return decodeStampLog(json, path, slotCount);
}

} // namespace stamplog
