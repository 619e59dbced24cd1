#include "StampLogWriter.h"

#include "StampLogFormat.h"

#include "errors/UserFacingError.h"
#include "imageio/files/FileSink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QString>

#include <string>
#include <unordered_map>

namespace stamplog {

namespace {

constexpr qsizetype kPartBytes = qsizetype{1} << 20;

QString colorText(editor::Color c) {
    return QStringLiteral("%1").arg(editor::toRgb(c), 6, 16, QChar(u'0')).toUpper();
}

// One compact JSON object, its fields in the order written. A log holds a great many stamps,
// so they are written directly rather than built as QJsonObjects; strings that may need
// escaping go through Qt's JSON writer once per distinct file name.
class StampText {
public:
    explicit StampText(QByteArray& out) : out_(out) { out_ += '{'; }
    ~StampText() { out_ += '}'; }
    StampText(const StampText&) = delete;
    StampText& operator=(const StampText&) = delete;

    void add(const char* key, int value) { field(key) += QByteArray::number(value); }
    void add(const char* key, double value) {
        // As Qt's JSON writer spells a number: the shortest text that reads back the same.
        field(key) += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    }
    // A token of the format (a name, a colour), which never needs escaping.
    void add(const char* key, const QString& token) { field(key) += '"' + token.toLatin1() + '"'; }
    void addQuoted(const char* key, const QByteArray& quoted) { field(key) += quoted; }
    // A nested object; its destructor closes it.
    QByteArray& open(const char* key) { return field(key); }

private:
    QByteArray& field(const char* key) {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        return out_ += '"' + QByteArray(key) + "\":";
    }

    QByteArray& out_;
    bool first_ = true;
};

// The file name as a JSON string with its quotes, escaped by Qt.
class QuotedNames {
public:
    const QByteArray& operator()(const std::string& name) {
        auto [it, added] = quoted_.try_emplace(name);
        if (added) {
            const QByteArray array = QJsonDocument(QJsonArray{QString::fromStdString(name)})
                                         .toJson(QJsonDocument::Compact);
            it->second = array.mid(1, array.size() - 2); // without [ and ]
        }
        return it->second;
    }

private:
    std::unordered_map<std::string, QByteArray> quoted_;
};

void writeShift(QByteArray& out, const editor::StampRecord::Shift& shift) {
    StampText object(out);
    if (shift.value != 0) {
        object.add("value", shift.value);
    }
    if (shift.hue != 0) {
        object.add("hue", shift.hue);
    }
    if (shift.saturation != 0) {
        object.add("saturation", shift.saturation);
    }
}

void writeCutOut(QByteArray& out, const editor::StampRecord::CutOut& cutOut) {
    StampText object(out);
    object.add("key", colorText(cutOut.key));
    object.add("tolerance", cutOut.tolerance);
    object.add("soft", cutOut.softEdge);
}

void writeStamp(QByteArray& out, const editor::StampRecord& stamp, QuotedNames& names) {
    StampText object(out);
    object.add("slot", stamp.slot);
    object.addQuoted("file", names(stamp.slotFile));
    object.add("orientation", stamp.orientation);
    object.add("x", stamp.x);
    object.add("y", stamp.y);
    if (const int wrap = (stamp.wrap.x ? 1 : 0) + (stamp.wrap.y ? 2 : 0); wrap != 0) {
        object.add("wrap", QString::fromUtf16(kWrapNames.at(std::size_t(wrap - 1))));
    }
    object.add("blend", QString::fromUtf16(kBlendNames.at(std::size_t(stamp.blend))));
    if (stamp.angle != 0) {
        object.add("angle", stamp.angle);
    }
    if (stamp.scale != 100) {
        object.add("scale", stamp.scale);
    }
    if (stamp.shift != editor::StampRecord::Shift{}) {
        writeShift(object.open("shift"), stamp.shift);
    }
    if (stamp.cutOut) {
        writeCutOut(object.open("cutout"), *stamp.cutOut);
    }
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

// The log as a JSON document, one stamp per line, handed to `hand` in parts of about
// kPartBytes, so that a long log never stands in memory as a whole.
template <typename Hand> void encodeInParts(const editor::StampLog& log, Hand hand) {
    // The header as Qt indents it, its closing brace replaced by the stamp list, so that each
    // stamp stands on a line of its own.
    QByteArray text = QJsonDocument(headerObject(log)).toJson(QJsonDocument::Indented);
    text.chop(3); // "\n}\n"
    text += ",\n    \"stamps\": [";
    QuotedNames names;
    const char* separator = "\n        ";
    for (const editor::StampRecord& stamp : log.stamps) {
        text += separator;
        writeStamp(text, stamp, names);
        separator = ",\n        ";
        if (text.size() >= kPartBytes) {
            hand(text);
            text.resize(0); // keeps its room for the next part
        }
    }
    text += "\n    ]\n}\n";
    hand(text);
}

} // namespace

QByteArray encodeStampLog(const editor::StampLog& log) {
    QByteArray text;
    encodeInParts(log, [&text](const QByteArray& part) { text += part; });
    return text;
}

void saveStampLog(const editor::StampLog& log, const QString& path) {
    imageio::SaveBatch batch;
    saveStampLogInto(log, path, batch);
    batch.commit();
}

void saveStampLogInto(const editor::StampLog& log, const QString& path, imageio::SaveBatch& batch) {
    imageio::FileSink sink(batch.add(path));
    qint64 total = 0;
    encodeInParts(log, [&](const QByteArray& part) {
        total += part.size();
        if (total > kMaxLogBytes) {
            throw errors::UserFacingError(
                QStringLiteral("Das Stempelprotokoll \"%1\" würde größer als %2 MB; so große "
                               "liest --replay nicht. --steps N oder ein größerer --spacing "
                               "hilft.")
                    .arg(path)
                    .arg(kMaxLogBytes / (1024 * 1024)));
        }
        sink.write(part.constData(), static_cast<std::size_t>(part.size()));
    });
    sink.flush();
    sink.rethrowFailure();
}

} // namespace stamplog
