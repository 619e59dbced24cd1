#pragma once

#include <string_view>

namespace help {

// The control words the reader acts on; every other word is passed over.
enum class RtfWord {
    Unknown,
    Character,
    Paragraph,
    ResetParagraph,
    Alignment,
    ResetCharacter,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    FontSize,
    Color,
    Unicode,
    UnicodeSkip,
    Binary,
    SkippedDestination,
    ColorTable,
    Red,
    Green,
    Blue,
};

struct RtfWordInfo {
    RtfWord kind = RtfWord::Unknown;
    int value = 0; // the UTF-16 unit of a Character word, the Qt::Alignment of an Alignment word
};

RtfWordInfo lookupWord(std::string_view name);

} // namespace help
