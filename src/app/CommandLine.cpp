/*
 * Turns the program's arguments into a CommandLine value and then acts on it: parseCommandLine
 * only decides, and finishCommandLine prints the help, the version or the refusal and picks the
 * exit code. Callers run the two in that order and open the window only when finishCommandLine
 * returns nothing. Refusals and the help text draw the seed's bounds from the same seedRange, so
 * both always show the same range.
 */
#include "CommandLine.h"

#include "frontend/EditorText.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

const QString kSeed = QStringLiteral("seed");

// The text goes out in the local 8-bit encoding and is flushed at once, so it is complete even
// when the process ends right after.
void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Every refusal has the same shape: the reason, then the usage line, then a pointer to --help.
// finishCommandLine prints it to stderr and ends with 2.
CommandLine refuse(const QString& reason) {
    CommandLine line;
    line.action = CommandLine::Action::Refuse;
    line.error = QStringLiteral("tessarium: %1\nAufruf: tessarium [--seed N] [Textur [Bild1 … "
                                "Bild10]]\n„tessarium --help“ zeigt die Hilfe.\n")
                     .arg(reason);
    return line;
}

QString seedRange() {
    return QString::fromStdString(editor::rangeText(0, editor::kMaxSeed));
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption seed(kSeed, QString(), QStringLiteral("N"));
    parser.addOptions({help, version, seed});
    // A parse can fail on an unknown option or on a --seed with no value; an unknown name is
    // reported first.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString name = unknown.first();
            // A one-letter name gets one dash, a longer one two: "x" becomes "-x", "foo" becomes
            // "--foo".
            return refuse(
                QStringLiteral("unbekannte Option „%1%2“")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        return refuse(QStringLiteral("„--seed“ braucht eine Zahl"));
    }
    CommandLine line;
    // Help comes before the version and before the seed check, so "--help --seed abc" still prints
    // the help.
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::ShowHelp;
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::ShowVersion;
        return line;
    }
    if (parser.isSet(seed)) {
        // parseSeed yields nothing for text it cannot read or that lies outside 0 to kMaxSeed; the
        // refusal then quotes the text as typed.
        line.seed = editor::parseSeed(parser.value(seed).toStdString());
        if (!line.seed) {
            return refuse(
                QStringLiteral("„%1“ ist kein Startwert; erlaubt sind ganze Zahlen von %2")
                    .arg(parser.value(seed), seedRange()));
        }
    }
    // No count check here: the texture and up to ten slot images are taken in order by whoever
    // loads them.
    line.files = parser.positionalArguments();
    return line;
}

QString commandLineHelp() {
    QString help = QStringLiteral(
        "Aufruf: tessarium [Optionen] [Textur [Bild1 … Bild10]]\n"
        "Tessarium – Editor für nahtlose Texturen aus Bildstücken.\n"
        "\n"
        "Optionen:\n"
        "  -h, --help     Zeigt diese Hilfe und endet.\n"
        "  -v, --version  Zeigt die Versionsnummer und endet.\n"
        "  --seed N       Startwert des Zufalls (%1): dieselben\n"
        "                 Schritte ergeben dieselbe Textur.\n"
        "\n"
        "Argumente:\n"
        "  Textur         Bilddatei, die als Textur geladen wird.\n"
        "  Bild1 … Bild10 Bilddateien für die Speicherplätze 01 bis 10, der Reihe nach.\n"
        "\n"
        "Gelesen werden BMP, JPEG, PNG, GIF, TIFF und ICO. Eine Datei, die sich nicht laden\n"
        "lässt, wird gemeldet; die übrigen werden trotzdem geladen.\n");
    return help.arg(seedRange());
}

QString versionText() {
    return QStringLiteral("Tessarium %1\nLizenz: MIT\n").arg(QStringLiteral(TESSARIUM_VERSION));
}

std::optional<int> finishCommandLine(const CommandLine& line) {
    switch (line.action) {
    case CommandLine::Action::Run:
        return std::nullopt;
    case CommandLine::Action::ShowHelp:
        print(stdout, commandLineHelp());
        return 0;
    case CommandLine::Action::ShowVersion:
        print(stdout, versionText());
        return 0;
    case CommandLine::Action::Refuse:
        print(stderr, line.error);
        return 2;
    }
    // Reached only by an Action value outside the four listed.
    return std::nullopt;
}
