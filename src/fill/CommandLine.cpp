#include "CommandLine.h"

#include "FillError.h"

#include "editor/Color.h"
#include "editor/EditorText.h"
#include "editor/SizeLimit.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>

namespace fill {

namespace {

constexpr int kMaxSlots = 10;
constexpr int kMaxRepeat = 10000;

struct OptionText {
    const char* name;
    const char* valueName; // empty: a switch
    const char* description;
};

constexpr std::array kOptions{
    OptionText{"texture", "DATEI",
               "Füllt dieses Bild (BMP, JPEG, PNG ...) statt einer neuen Textur."},
    OptionText{"size", "BxH", "Größe der neuen Textur in Pixeln (Vorgabe 256x256)."},
    OptionText{"slot", "DATEI", "Ein Stück; bis zu zehnmal, jedes nimmt an der Füllung teil."},
    OptionText{"kind", "ART", "zufall, frei oder rest (Vorgabe frei)."},
    OptionText{"steps", "N", "Endet nach N Platzierungen; für zufall nötig."},
    OptionText{"mirror", "", "Stücke zufällig links-rechts spiegeln."},
    OptionText{"rotate", "", "Stücke zufällig drehen und spiegeln."},
    OptionText{"no-wrap", "", "Keine nahtlose Textur: was über den Rand ragt, entfällt."},
    OptionText{"blend", "MODUS",
               "kopie, dunkel oder hell (Vorgabe dunkel, bei Grundfarbe 000000 hell)."},
    OptionText{"base", "RRGGBB", "Grundfarbe als Hex-Wert (Vorgabe FFFFFF, weiß)."},
    OptionText{"seed", "N", "Startwert des Zufalls; ohne ihn ein neuer, der ausgegeben wird."},
    OptionText{"repeat", "N", "N Varianten mit den Startwerten S, S+1 ... in DATEI-1, DATEI-2 ..."},
    OptionText{"output", "DATEI", "Zieldatei: .bmp, .jpg oder .png."},
    OptionText{"help", "", "Zeigt diese Hilfe."},
    OptionText{"version", "", "Zeigt die Versionsnummer."},
};

// Only the digits themselves: the number readers below would also take blanks, signs and "0x".
bool onlyDigits(const QString& text, int base = 10) {
    const auto digit = [base](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') ||
               (base == 16 && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
    };
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), digit);
}

QString dashed(const char* name) {
    return QStringLiteral("--") + QString::fromUtf8(name);
}

// A whole number from `least` to `most`, else the German complaint about `option`.
int wholeNumber(const QString& text, const char* option, int least, int most) {
    bool ok = onlyDigits(text);
    const int value = ok ? text.toInt(&ok) : 0;
    if (!ok || value < least || value > most) {
        throw FillError(QStringLiteral("Ungültiger Wert für %1: \"%2\" (erlaubt %3 bis %4).")
                            .arg(dashed(option), text)
                            .arg(least)
                            .arg(most));
    }
    return value;
}

void readSize(const QString& text, FillJob& job) {
    const editor::SizeDecision size = editor::parseSizeEntry(text.toStdString());
    const QStringList sides = text.split(u'x');
    const bool plain = sides.size() == 2 && onlyDigits(sides[0]) && onlyDigits(sides[1]);
    if (!plain || size.verdict != editor::SizeVerdict::Apply) {
        throw FillError(QStringLiteral("Ungültige Größe \"%1\": erwartet BxH, 1 bis %2 Pixel je "
                                       "Seite und höchstens %3 Megapixel.")
                            .arg(text)
                            .arg(editor::kMaxSide)
                            .arg(editor::kMaxPixels / (1024 * 1024)));
    }
    job.width = size.size.width;
    job.height = size.size.height;
}

template <class Value> struct Named {
    const char16_t* name;
    Value value;
};

// The value named `text` among `choices`, else `complaint` with the text in it.
template <class Value, std::size_t n>
Value oneOf(const QString& text, const std::array<Named<Value>, n>& choices,
            const QString& complaint) {
    for (const Named<Value>& choice : choices) {
        if (text == QStringView(choice.name)) {
            return choice.value;
        }
    }
    throw FillError(complaint.arg(text));
}

editor::FillKind readKind(const QString& text) {
    using editor::FillKind;
    return oneOf(text,
                 std::array{Named<FillKind>{u"zufall", FillKind::Anywhere},
                            Named<FillKind>{u"frei", FillKind::Free},
                            Named<FillKind>{u"rest", FillKind::Remaining}},
                 QStringLiteral("Unbekannte Art \"%1\": erlaubt sind zufall, frei und rest."));
}

editor::BlendMode readBlend(const QString& text) {
    using editor::BlendMode;
    return oneOf(
        text,
        std::array{Named<BlendMode>{u"kopie", BlendMode::Copy},
                   Named<BlendMode>{u"dunkel", BlendMode::Darker},
                   Named<BlendMode>{u"hell", BlendMode::Lighter}},
        QStringLiteral("Unbekannter Mischmodus \"%1\": erlaubt sind kopie, dunkel und hell."));
}

// RRGGBB as written on the web.
editor::Color readBase(const QString& text) {
    bool ok = text.size() == 6 && onlyDigits(text, 16);
    const uint rgb = ok ? text.toUInt(&ok, 16) : 0;
    if (!ok) {
        throw FillError(
            QStringLiteral("Ungültige Grundfarbe \"%1\": erwartet RRGGBB, z. B. FFFFFF.")
                .arg(text));
    }
    return editor::fromRgb(rgb);
}

std::uint64_t readSeed(const QString& text) {
    bool ok = onlyDigits(text);
    const qulonglong seed = ok ? text.toULongLong(&ok) : 0;
    if (!ok) {
        throw FillError(QStringLiteral("Ungültiger Startwert \"%1\": erwartet eine ganze Zahl von "
                                       "0 bis %2.")
                            .arg(text)
                            .arg(std::numeric_limits<std::uint64_t>::max()));
    }
    return seed;
}

void registerOptions(QCommandLineParser& parser) {
    for (const OptionText& option : kOptions) {
        QStringList names{QString::fromUtf8(option.name)};
        if (names.first() == u"help") {
            names.prepend(QStringLiteral("h"));
        }
        if (names.first() == u"version") {
            names.prepend(QStringLiteral("v"));
        }
        parser.addOption(QCommandLineOption(names, QString(), QString::fromUtf8(option.valueName)));
    }
}

void parseOrThrow(QCommandLineParser& parser, const QStringList& arguments) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    registerOptions(parser);
    if (!parser.parse(QStringList{QStringLiteral("tessarium-fill")} + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            throw FillError(QStringLiteral("Unbekannte Option: %1").arg(unknown.first()));
        }
        throw FillError(QStringLiteral("Einer Option fehlt ihr Wert."));
    }
    if (!parser.positionalArguments().isEmpty()) {
        throw FillError(
            QStringLiteral("Unerwartetes Argument: %1").arg(parser.positionalArguments().first()));
    }
    for (const OptionText& option : kOptions) {
        const QString name = QString::fromUtf8(option.name);
        if (name != u"slot" && parser.values(name).size() > 1) {
            throw FillError(QStringLiteral("%1 darf nur einmal stehen.").arg(dashed(option.name)));
        }
    }
}

void readPicturesAndOutput(const QCommandLineParser& parser, FillJob& job) {
    if (parser.isSet(QStringLiteral("texture")) && parser.isSet(QStringLiteral("size"))) {
        throw FillError(QStringLiteral("--texture und --size schließen einander aus."));
    }
    job.texturePath = parser.value(QStringLiteral("texture"));
    if (parser.isSet(QStringLiteral("size"))) {
        readSize(parser.value(QStringLiteral("size")), job);
    }
    job.slotPaths = parser.values(QStringLiteral("slot"));
    if (job.slotPaths.isEmpty()) {
        throw FillError(QStringLiteral("Mindestens ein Stück ist nötig: --slot DATEI."));
    }
    if (job.slotPaths.size() > kMaxSlots) {
        throw FillError(QStringLiteral("Höchstens %1 Stücke (--slot).").arg(kMaxSlots));
    }
    job.outputPath = parser.value(QStringLiteral("output"));
    if (job.outputPath.isEmpty()) {
        throw FillError(QStringLiteral("Die Zieldatei fehlt: --output DATEI."));
    }
    // ".png" is an extension without a name: the variants would be named "-1.png" ...
    if (QFileInfo(job.outputPath).completeBaseName().isEmpty()) {
        throw FillError(QStringLiteral("Der Zieldatei \"%1\" fehlt ein Name vor der Endung.")
                            .arg(job.outputPath));
    }
}

void readSettings(const QCommandLineParser& parser, FillJob& job) {
    editor::FillSettings& settings = job.settings;
    if (parser.isSet(QStringLiteral("kind"))) {
        settings.kind = readKind(parser.value(QStringLiteral("kind")));
    }
    if (parser.isSet(QStringLiteral("mirror")) && parser.isSet(QStringLiteral("rotate"))) {
        throw FillError(QStringLiteral("--mirror und --rotate schließen einander aus."));
    }
    if (parser.isSet(QStringLiteral("mirror"))) {
        settings.orientation = editor::OrientationMode::Mirror;
    } else if (parser.isSet(QStringLiteral("rotate"))) {
        settings.orientation = editor::OrientationMode::Rotate;
    }
    settings.seamless = !parser.isSet(QStringLiteral("no-wrap"));
    if (parser.isSet(QStringLiteral("blend"))) {
        settings.blend = readBlend(parser.value(QStringLiteral("blend")));
    }
    if (parser.isSet(QStringLiteral("base"))) {
        settings.base = readBase(parser.value(QStringLiteral("base")));
    }
    // As in the editor, the default blend gives way to the one that suits the base colour.
    if (!parser.isSet(QStringLiteral("blend"))) {
        settings.blend = editor::blendForBase(settings.base, settings.blend);
    }
}

void readCounts(const QCommandLineParser& parser, FillJob& job) {
    if (parser.isSet(QStringLiteral("steps"))) {
        job.steps = wholeNumber(parser.value(QStringLiteral("steps")), "steps", 1,
                                std::numeric_limits<int>::max());
    } else if (job.settings.kind == editor::FillKind::Anywhere) {
        throw FillError(QStringLiteral("--kind zufall braucht --steps N: eine zufällige Füllung "
                                       "ohne Grenze endet nie."));
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        job.seed = readSeed(parser.value(QStringLiteral("seed")));
    }
    if (parser.isSet(QStringLiteral("repeat"))) {
        job.repeat = wholeNumber(parser.value(QStringLiteral("repeat")), "repeat", 1, kMaxRepeat);
    }
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parseOrThrow(parser, arguments);
    CommandLine line;
    if (parser.isSet(QStringLiteral("help"))) {
        line.helpWanted = true;
        return line;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        line.versionWanted = true;
        return line;
    }
    readPicturesAndOutput(parser, line.job);
    readSettings(parser, line.job);
    readCounts(parser, line.job);
    return line;
}

QString helpText() {
    QString text = QStringLiteral(
        "Aufruf: tessarium-fill [--texture DATEI | --size BxH] --slot DATEI [--slot DATEI ...]\n"
        "        [--kind zufall|frei|rest] [--steps N] [--mirror] [--rotate] [--no-wrap]\n"
        "        [--blend kopie|dunkel|hell] [--base RRGGBB] [--seed N] [--repeat N]\n"
        "        --output DATEI\n\n"
        "Füllt eine Textur mit zufällig gesetzten Stücken, ohne Fenster. Gleiche Stücke,\n"
        "Einstellungen und Startwert ergeben dieselbe Datei.\n\n"
        "Optionen:\n");
    for (const OptionText& option : kOptions) {
        QString left = dashed(option.name);
        if (*option.valueName != '\0') {
            left += u' ' + QString::fromUtf8(option.valueName);
        }
        text +=
            QStringLiteral("  %1 %2\n").arg(left, -18).arg(QString::fromUtf8(option.description));
    }
    return text;
}

QString versionText() {
    return QStringLiteral("tessarium-fill %1\n").arg(QStringLiteral(TESSARIUM_VERSION));
}

} // namespace fill
