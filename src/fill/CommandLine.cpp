/*
 * Turns the fill tool's arguments into a CommandLine, and each rejected input ends as a FillError
 * with German text for the user. The options are registered from the kOptions table, which
 * helpText also reads, so the table holds the help wording and the option names in one place.
 * parseCommandLine refuses unknown, positional and repeated options first. Help and version then
 * return at once. After that the order matters: output, slots and texture are read before the
 * replay or fill readers, because readReplay needs texturePath and the slot count, readVariation
 * needs the slot count for weights, and readCounts needs the kind, spacing and coverage read
 * before it.
 */
#include "CommandLine.h"

#include "FillError.h"

#include "editor/fill/FillSettings.h"
#include "editor/paint/CutOut.h"
#include "editor/paint/PiecePipeline.h"
#include "editor/raster/Color.h"
#include "editor/raster/SizeLimit.h"
#include "frontend/EditorText.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace fill {

namespace {

// Upper bound for --repeat, the number of seed variants written.
constexpr int kMaxRepeat = 10000;
// Caps both an explicit --threads and the processor-count default.
constexpr int kMaxThreads = 256;

// One row per option, used to register it and to write its help line; least and most only fill the
// help text's range, and the readers check their own bounds.
struct OptionText {
    const char* name;
    const char* valueName;   // empty: a switch
    const char* description; // "%1": the range below, as rangeText() states it
    std::int64_t least = 0;
    // With the default -1 below least, helpText leaves the description's %1 unfilled, so only rows
    // that name a range may contain %1.
    std::int64_t most = -1; // below `least`: no range
};

// Registration and help both walk this table in order, so the help lists options as they appear
// here; the parser itself gets no descriptions.
constexpr std::array kOptions{
    OptionText{"texture", "DATEI",
               "Füllt dieses Bild (BMP, JPEG, PNG ...) statt einer neuen Textur."},
    OptionText{"size", "BxH", "Größe der neuen Textur in Pixeln (Vorgabe 256x256)."},
    OptionText{"slot", "DATEI", "Ein Stück; bis zu zehnmal, jedes nimmt an der Füllung teil."},
    OptionText{"kind", "ART", "zufall, frei oder rest, englisch any, free, rest (Vorgabe frei)."},
    OptionText{"steps", "N",
               "Endet nach N Platzierungen; zufall braucht --steps, --spacing oder --coverage."},
    OptionText{"mirror", "", "Stücke zufällig links-rechts spiegeln."},
    OptionText{"rotate", "", "Stücke zufällig drehen und spiegeln."},
    OptionText{"no-wrap", "", "Keine nahtlose Textur: was über den Rand ragt, entfällt."},
    OptionText{"blend", "MODUS",
               "kopie, dunkel oder hell, englisch copy, darker, lighter (Vorgabe dunkel, bei "
               "Grundfarbe 000000 hell)."},
    OptionText{"base", "RRGGBB", "Grundfarbe als Hex-Wert (Vorgabe FFFFFF, weiß)."},
    OptionText{"key", "RRGGBB",
               "Schlüsselfarbe: dieser Hintergrund der Stücke wird durchsichtig (Freistellen)."},
    OptionText{"key-tolerance", "N",
               "Größter Abstand je Farbkanal, der noch als Schlüsselfarbe gilt (%1).", 0,
               editor::kMaxKeyTolerance},
    OptionText{"soft-edge", "N", "Breite der weichen Kante beim Freistellen in Pixeln (%1).", 0,
               editor::kMaxSoftEdge},
    OptionText{"angle", "A", "Stücke zufällig um bis zu ±A Grad drehen (%1).", 0,
               editor::kMaxTurnDegrees},
    OptionText{"scale", "MIN:MAX", "Größe zufällig von MIN bis MAX Prozent (%1).",
               editor::kMinScalePercent, editor::kMaxScalePercent},
    OptionText{"value", "V", "Helligkeit zufällig um bis zu ±V Prozent ändern (%1).", 0,
               editor::kMaxShiftPercent},
    OptionText{"hue", "H", "Farbton zufällig um bis zu ±H Grad drehen (%1).", 0,
               editor::kMaxHueDegrees},
    OptionText{"saturation", "S", "Sättigung zufällig um bis zu ±S Prozent ändern (%1).", 0,
               editor::kMaxShiftPercent},
    OptionText{"weights", "W1,W2,...",
               "Gewicht je Stück in der Reihenfolge der --slot (%1, Vorgabe je 1).", 0,
               editor::kMaxWeight},
    OptionText{"spacing", "D", "Mittelpunkte mindestens D Pixel voneinander (%1).", 1,
               editor::kMaxSide},
    OptionText{"coverage", "P", "Endet, sobald P Prozent nicht mehr die Grundfarbe zeigen."},
    OptionText{"tolerance", "T", "Frei ist, was bis T von der Grundfarbe abweicht (%1, Vorgabe 0).",
               0, editor::kMaxFreeTolerance},
    OptionText{"seed", "N", "Startwert des Zufalls; ohne ihn ein neuer, der ausgegeben wird."},
    OptionText{"repeat", "N", "N Varianten mit den Startwerten S, S+1 ... in DATEI-1, DATEI-2 ..."},
    OptionText{"threads", "N",
               "Threads für die Stücke (Vorgabe: Zahl der Prozessoren); jede Zahl ergibt "
               "dieselbe Datei. --repeat teilt sie unter den Varianten auf."},
    OptionText{"output", "DATEI", "Zieldatei: .bmp, .jpg oder .png."},
    OptionText{"log", "DATEI",
               "Schreibt das Stempelprotokoll (JSON); bei --repeat DATEI-1, DATEI-2 ..."},
    OptionText{"replay", "DATEI",
               "Setzt die Stempel des Protokolls erneut, mit den --slot in gleicher Reihenfolge."},
    OptionText{"map", "KARTE", "Bei --replay: color, height, normal oder mask (Vorgabe color)."},
    OptionText{"mask-by", "ART",
               "Bei --map mask: slot (ein Grau je Stück) oder stamp (Nummer je Stempel)."},
    OptionText{"help", "", "Zeigt diese Hilfe."},
    OptionText{"version", "", "Zeigt die Versionsnummer."},
};

// Only the digits themselves: the number readers below would also take blanks, signs and "0x".
bool onlyDigits(const QString& text, int base = 10) {
    // Only ASCII digits count, plus a-f and A-F in base 16; e.g. "7f" passes in base 16 but not in
    // base 10, "+5" and " 5" fail in both, and so do digits of other scripts.
    const auto digit = [base](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') ||
               (base == 16 && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
    };
    // Empty text is rejected here, so an empty option value never reaches toInt.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), digit);
}

QString range(std::uint64_t least, std::uint64_t most) {
    return QString::fromStdString(editor::rangeText(least, most));
}

// Puts "--" before an option name for the messages.
QString dashed(const char* name) {
    return QStringLiteral("--") + QString::fromUtf8(name);
}

// A whole number from `least` to `most`, else the German complaint about `option`.
int wholeNumber(const QString& text, const char* option, int least, int most) {
    bool ok = onlyDigits(text);
    const int value = ok ? text.toInt(&ok) : 0;
    if (!ok || value < least || value > most) {
        throw FillError(QStringLiteral("Ungültiger Wert für %1: \"%2\" (erlaubt %3).")
                            .arg(dashed(option), text, range(least, most)));
    }
    return value;
}

// Both checks must agree: the plain form needs exactly two digit runs around a lowercase x, and
// parseSizeEntry must say Apply; e.g. "256X256" splits into one part and "256x" leaves an empty
// second side, so both are refused.
void readSize(const QString& text, FillJob& job) {
    const editor::SizeDecision size = editor::parseSizeEntry(text.toStdString());
    const QStringList sides = text.split(u'x');
    const bool plain = sides.size() == 2 && onlyDigits(sides[0]) && onlyDigits(sides[1]);
    if (!plain || size.verdict != editor::SizeVerdict::Apply) {
        throw FillError(QStringLiteral("Ungültige Größe \"%1\": erwartet BxH, %2.")
                            .arg(text, QString::fromStdString(editor::sizeLimitText())));
    }
    job.width = size.size.width;
    job.height = size.size.height;
}

// A choice's name as a UTF-16 literal, compared through QStringView without building a QString.
template <class Value> struct Named {
    const char16_t* name;
    Value value;
};

// The value named `text` among `choices` (German names, and English ones as the map names are),
// else `complaint` with the text in it.
template <class Value, std::size_t n>
Value oneOf(const QString& text, const std::array<Named<Value>, n>& choices,
            const QString& complaint) {
    // Compares case-sensitively and takes the first match, so "Dunkel" is refused; the complaint's
    // %1 receives the text as given.
    for (const Named<Value>& choice : choices) {
        if (text == QStringView(choice.name)) {
            return choice.value;
        }
    }
    throw FillError(complaint.arg(text));
}

// German and English names map to the same kinds; "rest" serves both languages.
editor::FillKind readKind(const QString& text) {
    using editor::FillKind;
    return oneOf(text,
                 std::array{Named<FillKind>{u"zufall", FillKind::Anywhere},
                            Named<FillKind>{u"frei", FillKind::Free},
                            Named<FillKind>{u"rest", FillKind::Remaining},
                            Named<FillKind>{u"any", FillKind::Anywhere},
                            Named<FillKind>{u"free", FillKind::Free}},
                 QStringLiteral("Unbekannte Art \"%1\": erlaubt sind zufall, frei und rest "
                                "(englisch any, free und rest)."));
}

editor::BlendMode readBlend(const QString& text) {
    using editor::BlendMode;
    return oneOf(
        text,
        std::array{Named<BlendMode>{u"kopie", BlendMode::Copy},
                   Named<BlendMode>{u"dunkel", BlendMode::Darker},
                   Named<BlendMode>{u"hell", BlendMode::Lighter},
                   Named<BlendMode>{u"copy", BlendMode::Copy},
                   Named<BlendMode>{u"darker", BlendMode::Darker},
                   Named<BlendMode>{u"lighter", BlendMode::Lighter}},
        QStringLiteral("Unbekannter Mischmodus \"%1\": erlaubt sind kopie, dunkel und hell "
                       "(englisch copy, darker und lighter)."));
}

// RRGGBB as written on the web; `what` names the colour in the complaint.
editor::Color readColor(const QString& text, const char* what) {
    // Exactly six hex digits, so "#FFFFFF" or "FFF" fail; six hex digits always fit in uint, and
    // e.g. "FF8000" goes to fromRgb as 0xFF8000.
    bool ok = text.size() == 6 && onlyDigits(text, 16);
    const uint rgb = ok ? text.toUInt(&ok, 16) : 0;
    if (!ok) {
        throw FillError(QStringLiteral("Ungültige %1 \"%2\": erwartet RRGGBB, z. B. FFFFFF.")
                            .arg(QString::fromUtf8(what), text));
    }
    return editor::fromRgb(rgb);
}

// The cut-out is on with a key colour; its tolerance and soft edge mean nothing without one.
void readCutOut(const QCommandLineParser& parser, editor::CutOut& cutOut) {
    // The dependent options are checked before the key is read, so a tolerance without a key gets
    // the "needs --key" message; without a key the cut-out keeps its defaults.
    const bool keyed = parser.isSet(QStringLiteral("key"));
    for (const char* option : {"key-tolerance", "soft-edge"}) {
        if (!keyed && parser.isSet(QString::fromUtf8(option))) {
            throw FillError(QStringLiteral("%1 braucht --key RRGGBB.").arg(dashed(option)));
        }
    }
    if (!keyed) {
        return;
    }
    cutOut.on = true;
    cutOut.key = readColor(parser.value(QStringLiteral("key")), "Schlüsselfarbe");
    // A tolerance or soft edge that is not given leaves the cut-out's existing value.
    if (parser.isSet(QStringLiteral("key-tolerance"))) {
        cutOut.tolerance = wholeNumber(parser.value(QStringLiteral("key-tolerance")),
                                       "key-tolerance", 0, editor::kMaxKeyTolerance);
    }
    if (parser.isSet(QStringLiteral("soft-edge"))) {
        cutOut.softEdge = wholeNumber(parser.value(QStringLiteral("soft-edge")), "soft-edge", 0,
                                      editor::kMaxSoftEdge);
    }
}

std::uint64_t readSeed(const QString& text) {
    // parseSeed alone decides what counts as a seed; the message states its range from 0 to
    // kMaxSeed.
    const std::optional<std::uint64_t> seed = editor::parseSeed(text.toStdString());
    if (!seed) {
        throw FillError(QStringLiteral("Ungültiger Startwert \"%1\": erwartet eine ganze Zahl von "
                                       "%2.")
                            .arg(text, range(0, editor::kMaxSeed)));
    }
    return *seed;
}

// Each option is registered with an empty description, because helpText writes the help from the
// table; --help and --version also get -h and -v.
void registerOptions(QCommandLineParser& parser) {
    for (const OptionText& option : kOptions) {
        QStringList names{QString::fromUtf8(option.name)};
        if (names.first() == u"help") {
            names.prepend(QStringLiteral("h"));
        }
        if (names.first() == u"version") {
            names.prepend(QStringLiteral("v"));
        }
        // An empty valueName makes the option a switch that takes no value.
        parser.addOption(QCommandLineOption(names, QString(), QString::fromUtf8(option.valueName)));
    }
}

void parseOrThrow(QCommandLineParser& parser, const QStringList& arguments) {
    // A single-dash word such as "-size" is read as the long option "--size", not as the letters
    // s, i, z and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    registerOptions(parser);
    // parse expects the program name first, and arguments come without it, so a name is put in
    // front.
    if (!parser.parse(QStringList{QStringLiteral("tessarium-fill")} + arguments)) {
        // A failed parse is reported as an unknown option when Qt names one, and otherwise as an
        // option missing its value.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            throw FillError(QStringLiteral("Unbekannte Option: %1").arg(unknown.first()));
        }
        throw FillError(QStringLiteral("Einer Option fehlt ihr Wert."));
    }
    // The tool takes no bare arguments; the first one found is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        throw FillError(
            QStringLiteral("Unerwartetes Argument: %1").arg(parser.positionalArguments().first()));
    }
    // Every option except --slot may be given only once, so no duplicate value silently overrides
    // another.
    for (const OptionText& option : kOptions) {
        const QString name = QString::fromUtf8(option.name);
        if (name != u"slot" && parser.values(name).size() > 1) {
            throw FillError(QStringLiteral("%1 darf nur einmal stehen.").arg(dashed(option.name)));
        }
    }
}

// What a fill alone decides; a replay takes all of it from the log.
constexpr std::array kFillOnly{
    "size",          "kind",      "steps",    "mirror",    "rotate", "no-wrap", "key",
    "key-tolerance", "soft-edge", "angle",    "scale",     "value",  "hue",     "saturation",
    "weights",       "spacing",   "coverage", "tolerance", "seed",   "repeat",  "log"};

// Map names are English only.
editor::MapKind readMap(const QString& text) {
    using editor::MapKind;
    return oneOf(text,
                 std::array{Named<MapKind>{u"color", MapKind::Color},
                            Named<MapKind>{u"height", MapKind::Height},
                            Named<MapKind>{u"normal", MapKind::Normal},
                            Named<MapKind>{u"mask", MapKind::Mask}},
                 QStringLiteral("Unbekannte Karte \"%1\": erlaubt sind color, height, normal und "
                                "mask."));
}

editor::MaskKind readMaskKind(const QString& text) {
    using editor::MaskKind;
    return oneOf(text,
                 std::array{Named<MaskKind>{u"slot", MaskKind::PerSlot},
                            Named<MaskKind>{u"stamp", MaskKind::PerStamp}},
                 QStringLiteral("Unbekannte Maskenart \"%1\": erlaubt sind slot und stamp."));
}

// --map and --mask-by mean something only to a replay; a replay takes no fill option.
void refuseMismatchedOptions(const QCommandLineParser& parser) {
    // The check runs before any value is read, so misplaced options are named before any value
    // error. It works both ways: --map and --mask-by need --replay, and a replay refuses every
    // option listed in kFillOnly.
    const bool replaying = parser.isSet(QStringLiteral("replay"));
    for (const char* option : {"map", "mask-by"}) {
        if (!replaying && parser.isSet(QString::fromUtf8(option))) {
            throw FillError(QStringLiteral("%1 braucht --replay DATEI.").arg(dashed(option)));
        }
    }
    if (!replaying) {
        return;
    }
    for (const char* option : kFillOnly) {
        if (parser.isSet(QString::fromUtf8(option))) {
            throw FillError(QStringLiteral("%1 gilt nicht für --replay: die Stempel stehen im "
                                           "Protokoll.")
                                .arg(dashed(option)));
        }
    }
}

// The map kind is read first, because --mask-by and --blend are judged by it.
void readReplay(const QCommandLineParser& parser, FillJob& job) {
    ReplayJob replay;
    replay.logPath = parser.value(QStringLiteral("replay"));
    editor::ReplayMap& map = replay.map;
    if (parser.isSet(QStringLiteral("map"))) {
        map.kind = readMap(parser.value(QStringLiteral("map")));
    }
    if (parser.isSet(QStringLiteral("mask-by"))) {
        // The default map kind is colour, so --mask-by needs an explicit --map mask.
        if (map.kind != editor::MapKind::Mask) {
            throw FillError(QStringLiteral("--mask-by gilt nur für --map mask."));
        }
        map.mask = readMaskKind(parser.value(QStringLiteral("mask-by")));
    }
    if (parser.isSet(QStringLiteral("blend"))) {
        if (map.kind != editor::MapKind::Height) {
            throw FillError(QStringLiteral("--blend gilt bei --replay nur für --map height."));
        }
        // For a replay, --blend does not set a blend but picks the height rule, through
        // heightRuleFor.
        map.heightRule = editor::heightRuleFor(readBlend(parser.value(QStringLiteral("blend"))));
    }
    if (parser.isSet(QStringLiteral("base"))) {
        // texturePath is already set by readPicturesAndOutput, which parseCommandLine calls first.
        if (!job.texturePath.isEmpty()) {
            throw FillError(QStringLiteral("--texture und --base schließen einander bei --replay "
                                           "aus."));
        }
        replay.base = readColor(parser.value(QStringLiteral("base")), "Grundfarbe");
    }
    // The mask's greys are spread over the number of slots given here.
    map.slotCount = int(job.slotPaths.size());
    job.replay = std::move(replay);
}

// These inputs are shared by fills and replays: one texture source, one to kSlotCount slots and a
// named output file. Without --texture the path stays empty, and without --size the job keeps its
// default size.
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
    if (job.slotPaths.size() > editor::kSlotCount) {
        throw FillError(QStringLiteral("Höchstens %1 Stücke (--slot).").arg(editor::kSlotCount));
    }
    job.outputPath = parser.value(QStringLiteral("output"));
    if (job.outputPath.isEmpty()) {
        throw FillError(QStringLiteral("Die Zieldatei fehlt: --output DATEI."));
    }
    // ".png" is an extension without a name: the variants would be named "-1.png" ...
    if (QFileInfo(job.outputPath).completeBaseName().isEmpty()) {
        // e.g. ".png" has an empty complete base name and is refused; "out.png" passes.
        throw FillError(QStringLiteral("Der Zieldatei \"%1\" fehlt ein Name vor der Endung.")
                            .arg(job.outputPath));
    }
}

// The base is read before the fallback blend is chosen: without --blend the help text gives
// dunkel, and hell for base 000000. A given --blend always stands as written.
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
    // Wrapping is on unless --no-wrap is given.
    settings.seamless = !parser.isSet(QStringLiteral("no-wrap"));
    if (parser.isSet(QStringLiteral("blend"))) {
        settings.blend = readBlend(parser.value(QStringLiteral("blend")));
    }
    if (parser.isSet(QStringLiteral("base"))) {
        settings.base = readColor(parser.value(QStringLiteral("base")), "Grundfarbe");
    }
    readCutOut(parser, settings.cutOut);
    // As in the editor, the default blend gives way to the one that suits the base colour.
    if (!parser.isSet(QStringLiteral("blend"))) {
        settings.blend = editor::blendForBase(settings.base, settings.blend);
    }
}

// "MIN:MAX" in percent, MIN not above MAX.
void readScale(const QString& text, editor::VariationSettings& variation) {
    // The second bound's least is MIN, so MAX below MIN gets the usual range complaint; e.g.
    // "150:50" reports 50 outside 150 up to the maximum, and "50:100:150" splits into three parts
    // and is refused.
    const QStringList ends = text.split(u':');
    if (ends.size() != 2) {
        throw FillError(
            QStringLiteral("Ungültiger Wert für --scale: \"%1\" (erwartet MIN:MAX).").arg(text));
    }
    variation.scaleMin =
        wholeNumber(ends[0], "scale", editor::kMinScalePercent, editor::kMaxScalePercent);
    variation.scaleMax =
        wholeNumber(ends[1], "scale", variation.scaleMin, editor::kMaxScalePercent);
}

// One weight per --slot, in their order; at least one above 0.
void readWeights(const QString& text, int pieces, editor::StampSettings& stamp) {
    // Needs exactly one weight per --slot and at least one above 0; weight entries beyond the slot
    // count keep their existing values.
    const QStringList parts = text.split(u',');
    if (parts.size() != pieces) {
        throw FillError(QStringLiteral("--weights braucht ein Gewicht je --slot: %1 statt %2.")
                            .arg(parts.size())
                            .arg(pieces));
    }
    int sum = 0;
    for (int k = 0; k < pieces; ++k) {
        stamp.weights[std::size_t(k)] = wholeNumber(parts[k], "weights", 0, editor::kMaxWeight);
        sum += stamp.weights[std::size_t(k)];
    }
    if (sum == 0) {
        throw FillError(QStringLiteral("--weights: mindestens ein Gewicht muss über 0 liegen."));
    }
}

void readVariation(const QCommandLineParser& parser, FillJob& job) {
    editor::VariationSettings& variation = job.stamp.variation;
    // The helpers take the option name as text, so the name also appears in each complaint.
    const auto given = [&parser](const char* name) {
        return parser.isSet(QString::fromUtf8(name));
    };
    const auto number = [&parser](const char* name, int least, int most) {
        return wholeNumber(parser.value(QString::fromUtf8(name)), name, least, most);
    };
    if (given("angle")) {
        variation.angle = number("angle", 0, editor::kMaxTurnDegrees);
    }
    if (given("scale")) {
        readScale(parser.value(QStringLiteral("scale")), variation);
    }
    if (given("value")) {
        variation.value = number("value", 0, editor::kMaxShiftPercent);
    }
    if (given("hue")) {
        variation.hue = number("hue", 0, editor::kMaxHueDegrees);
    }
    if (given("saturation")) {
        variation.saturation = number("saturation", 0, editor::kMaxShiftPercent);
    }
    if (given("weights")) {
        readWeights(parser.value(QStringLiteral("weights")), int(job.slotPaths.size()), job.stamp);
    }
    if (given("spacing")) {
        // Spacing and coverage start at 1, so a value of 0 can only mean the option was not given,
        // which readCounts relies on.
        job.stamp.spacing = number("spacing", 1, int(editor::kMaxSide));
    }
    if (given("coverage")) {
        job.stamp.coverage = number("coverage", 1, 100);
    }
    if (given("tolerance")) {
        job.stamp.tolerance = number("tolerance", 0, editor::kMaxFreeTolerance);
    }
}

// Uses the kind, spacing and coverage set by readSettings and readVariation, so it must run after
// both. A random fill needs a limit to end: --steps, or a nonzero spacing or coverage.
void readCounts(const QCommandLineParser& parser, FillJob& job) {
    if (parser.isSet(QStringLiteral("steps"))) {
        // Steps may reach the largest int; at least one step is required.
        job.steps = wholeNumber(parser.value(QStringLiteral("steps")), "steps", 1,
                                std::numeric_limits<int>::max());
    } else if (job.settings.kind == editor::FillKind::Anywhere && job.stamp.spacing == 0 &&
               job.stamp.coverage == 0) {
        throw FillError(QStringLiteral("--kind zufall braucht --steps N, --spacing D oder "
                                       "--coverage P: eine zufällige Füllung ohne Grenze endet "
                                       "nie."));
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        job.seed = readSeed(parser.value(QStringLiteral("seed")));
    }
    if (parser.isSet(QStringLiteral("repeat"))) {
        job.repeat = wholeNumber(parser.value(QStringLiteral("repeat")), "repeat", 1, kMaxRepeat);
    }
}

// Without --threads, the processor count is used, capped at kMaxThreads.
void readThreads(const QCommandLineParser& parser, FillJob& job) {
    job.threads =
        parser.isSet(QStringLiteral("threads"))
            ? wholeNumber(parser.value(QStringLiteral("threads")), "threads", 1, kMaxThreads)
            : std::min(editor::processorCount(), kMaxThreads);
}

} // namespace

// Help and version return before any other check, so "--help" works even when --slot or --output
// is missing.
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
    refuseMismatchedOptions(parser);
    readPicturesAndOutput(parser, line.job);
    readThreads(parser, line.job);
    // A replay reads only its own options and returns here; the mismatched-option check has
    // already refused every fill-only option.
    if (parser.isSet(QStringLiteral("replay"))) {
        readReplay(parser, line.job);
        return line;
    }
    // parser.value gives an empty string for an unset option, so the error fires only when --log
    // was given with an empty value, e.g. "--log=".
    line.job.logPath = parser.value(QStringLiteral("log"));
    if (parser.isSet(QStringLiteral("log")) && line.job.logPath.isEmpty()) {
        throw FillError(QStringLiteral("Der Name des Stempelprotokolls fehlt: --log DATEI."));
    }
    readSettings(parser, line.job);
    readVariation(parser, line.job);
    readCounts(parser, line.job);
    return line;
}

// The usage lines are written out by hand; the option lines below come from kOptions.
QString helpText() {
    QString text = QStringLiteral(
        "Aufruf: tessarium-fill [--texture DATEI | --size BxH] --slot DATEI [--slot DATEI ...]\n"
        "        [--kind zufall|frei|rest] [--steps N] [--mirror] [--rotate] [--no-wrap]\n"
        "        [--blend kopie|dunkel|hell] [--base RRGGBB]\n"
        "        [--key RRGGBB [--key-tolerance N] [--soft-edge N]] [--angle A] [--scale MIN:MAX]\n"
        "        [--value V] [--hue H] [--saturation S] [--weights W1,W2,...] [--spacing D]\n"
        "        [--coverage P] [--tolerance T] [--seed N] [--repeat N] [--log DATEI]\n"
        "        [--threads N] --output DATEI\n"
        "       tessarium-fill --replay DATEI --slot DATEI [--slot DATEI ...]\n"
        "        [--map color|height|normal|mask] [--mask-by slot|stamp] [--blend kopie]\n"
        "        [--texture DATEI | --base RRGGBB] [--threads N] --output DATEI\n\n"
        "Füllt eine Textur mit zufällig gesetzten Stücken, ohne Fenster. Gleiche Stücke,\n"
        "Einstellungen und Startwert ergeben dieselbe Datei. --replay setzt die Stempel eines\n"
        "Protokolls erneut, etwa mit Höhen- oder Normalen-Stücken für passende Karten.\n\n"
        "Optionen:\n");
    for (const OptionText& option : kOptions) {
        QString left = dashed(option.name);
        // A switch has an empty valueName and gets no value word after its name.
        if (*option.valueName != '\0') {
            left += u' ' + QString::fromUtf8(option.valueName);
        }
        QString description = QString::fromUtf8(option.description);
        // %1 is filled only for rows with a range; the others keep their description as written.
        if (option.most >= option.least) {
            description = description.arg(range(option.least, option.most));
        }
        // The left column is padded to 20 characters with its text on the left; a longer entry
        // pushes its description to the right.
        text += QStringLiteral("  %1 %2\n").arg(left, -20).arg(description);
    }
    return text;
}

// The version string is built into the program through TESSARIUM_VERSION.
QString versionText() {
    return QStringLiteral("tessarium-fill %1\nLizenz: MIT\n")
        .arg(QStringLiteral(TESSARIUM_VERSION));
}

} // namespace fill
