#include "StampLogWriter.h"

#include "StampLogFormat.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace stamplog {

namespace {

QString colorText(editor::Color c) {
    const uint rgb = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    return QStringLiteral("%1").arg(rgb, 6, 16, QChar(u'0')).toUpper();
}

QJsonObject shiftObject(const editor::StampRecord::Shift& shift) {
    QJsonObject object;
    if (shift.value != 0) {
        object.insert(u"value", shift.value);
    }
    if (shift.hue != 0) {
        object.insert(u"hue", shift.hue);
    }
    if (shift.saturation != 0) {
        object.insert(u"saturation", shift.saturation);
    }
    return object;
}

QJsonObject cutOutObject(const editor::StampRecord::CutOut& cutOut) {
    return QJsonObject{{QStringLiteral("key"), colorText(cutOut.key)},
                       {QStringLiteral("tolerance"), cutOut.tolerance},
                       {QStringLiteral("soft"), cutOut.softEdge}};
}

QJsonObject stampObject(const editor::StampRecord& stamp) {
    QJsonObject object{
        {QStringLiteral("slot"), stamp.slot},
        {QStringLiteral("file"), QString::fromStdString(stamp.slotFile)},
        {QStringLiteral("orientation"), stamp.orientation},
        {QStringLiteral("x"), stamp.x},
        {QStringLiteral("y"), stamp.y},
        {QStringLiteral("blend"), QString::fromUtf16(kBlendNames.at(std::size_t(stamp.blend)))}};
    if (const int wrap = (stamp.wrap.x ? 1 : 0) + (stamp.wrap.y ? 2 : 0); wrap != 0) {
        object.insert(u"wrap", QString::fromUtf16(kWrapNames.at(std::size_t(wrap - 1))));
    }
    if (stamp.angle != 0) {
        object.insert(u"angle", stamp.angle);
    }
    if (stamp.scale != 100) {
        object.insert(u"scale", stamp.scale);
    }
    if (stamp.shift != editor::StampRecord::Shift{}) {
        object.insert(u"shift", shiftObject(stamp.shift));
    }
    if (stamp.cutOut) {
        object.insert(u"cutout", cutOutObject(*stamp.cutOut));
    }
    return object;
}

QJsonObject headerObject(const editor::StampLog& log) {
    QJsonObject header{{QStringLiteral("format"), QString::fromUtf16(kFormatName)},
                       {QStringLiteral("version"), kFormatVersion},
                       {QStringLiteral("program"), QStringLiteral(TESSARIUM_VERSION)},
                       {QStringLiteral("width"), log.width},
                       {QStringLiteral("height"), log.height},
                       {QStringLiteral("base"), colorText(log.base)}};
    if (log.seed) {
        // As text: a JSON number keeps only 53 bits.
        header.insert(u"seed", QString::number(*log.seed));
    }
    return header;
}

} // namespace

QByteArray encodeStampLog(const editor::StampLog& log) {
    // The header as Qt indents it, its closing brace replaced by the stamp list, so that each
    // stamp stands on a line of its own.
    QByteArray text = QJsonDocument(headerObject(log)).toJson(QJsonDocument::Indented);
    text.chop(3); // "\n}\n"
    text += ",\n    \"stamps\": [";
    const char* separator = "\n        ";
    for (const editor::StampRecord& stamp : log.stamps) {
        text += separator;
        text += QJsonDocument(stampObject(stamp)).toJson(QJsonDocument::Compact);
        separator = ",\n        ";
    }
    text += "\n    ]\n}\n";
    return text;
}

} // namespace stamplog
