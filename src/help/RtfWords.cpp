/*
 * Maps RTF control-word names to the action the reader takes, together with a value for words that
 * stand for one character or for an alignment. A hash table keyed by name is built on the first
 * lookup and shared by every later call. Names that are not in it come back as Unknown.
 */
#include "help/RtfWords.h"

#include <Qt>

#include <unordered_map>

namespace help {

namespace {

using Table = std::unordered_map<std::string_view, RtfWordInfo>;

// Character words carry their UTF-16 unit and alignment words their Qt flag. Formatting and
// structure words carry only their kind, with value 0.
Table makeTable() {
    Table table = {
        {"tab", {RtfWord::Character, u'\t'}},
        {"line", {RtfWord::Character, 0x2028}},
        {"emdash", {RtfWord::Character, 0x2014}},
        {"endash", {RtfWord::Character, 0x2013}},
        {"bullet", {RtfWord::Character, 0x2022}},
        {"lquote", {RtfWord::Character, 0x2018}},
        {"rquote", {RtfWord::Character, 0x2019}},
        {"ldblquote", {RtfWord::Character, 0x201C}},
        {"rdblquote", {RtfWord::Character, 0x201D}},
        {"par", {RtfWord::Paragraph}},
        {"pard", {RtfWord::ResetParagraph}},
        {"ql", {RtfWord::Alignment, Qt::AlignLeft}},
        {"qc", {RtfWord::Alignment, Qt::AlignHCenter}},
        {"qr", {RtfWord::Alignment, Qt::AlignRight}},
        {"qj", {RtfWord::Alignment, Qt::AlignJustify}},
        {"plain", {RtfWord::ResetCharacter}},
        {"b", {RtfWord::Bold}},
        {"i", {RtfWord::Italic}},
        {"ul", {RtfWord::Underline}},
        {"ulnone", {RtfWord::UnderlineNone}},
        {"fs", {RtfWord::FontSize}},
        {"cf", {RtfWord::Color}},
        {"u", {RtfWord::Unicode}},
        {"uc", {RtfWord::UnicodeSkip}},
        {"bin", {RtfWord::Binary}},
        {"colortbl", {RtfWord::ColorTable}},
        {"red", {RtfWord::Red}},
        {"green", {RtfWord::Green}},
        {"blue", {RtfWord::Blue}},
    };
    // Destinations whose content is never shown.
    for (const std::string_view name : {"fonttbl",
                                        "filetbl",
                                        "stylesheet",
                                        "listtable",
                                        "listoverridetable",
                                        "revtbl",
                                        "rsidtbl",
                                        "info",
                                        "pict",
                                        "object",
                                        "header",
                                        "headerl",
                                        "headerr",
                                        "headerf",
                                        "footer",
                                        "footerl",
                                        "footerr",
                                        "footerf",
                                        "footnote",
                                        "xmlnstbl",
                                        "generator",
                                        "themedata",
                                        "colorschememapping",
                                        "latentstyles",
                                        "datastore"}) {
        // emplace leaves an existing entry untouched. None of these names appears in the list
        // above, so each one gets kind SkippedDestination.
        table.emplace(name, RtfWordInfo{RtfWord::SkippedDestination});
    }
    return table;
}

} // namespace

RtfWordInfo lookupWord(std::string_view name) {
    // A function-local static is initialised once, under the C++11 rules for thread-safe statics,
    // on the first call. The string_view keys point at string literals, which live for the whole
    // program.
    static const Table table = makeTable();
    const auto found = table.find(name);
    // Matching is exact and case-sensitive, so "B" and "Par" are not found. A name that is not
    // found yields a default RtfWordInfo: kind Unknown, value 0.
    return found == table.end() ? RtfWordInfo{} : found->second;
}

} // namespace help
