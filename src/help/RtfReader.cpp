#include "help/RtfReader.h"

#include "help/Cp1252.h"

#include <algorithm>

namespace help {

namespace {

using Kind = RtfToken::Kind;

constexpr std::size_t kMaxDepth = 256;

} // namespace

RtfReader::RtfReader(QTextDocument& target, std::string_view rtf)
    : lexer_(rtf), out_(target, colors_), stack_(1) {
    // The root plus kMaxDepth groups is the most the stack holds, so pushes never reallocate.
    stack_.reserve(kMaxDepth + 1);
}

void RtfReader::read() {
    for (RtfToken token = lexer_.next(); token.kind != Kind::End && !out_.full();
         token = lexer_.next()) {
        dispatch(token);
    }
    out_.finish(state());
}

void RtfReader::dispatch(const RtfToken& token) {
    switch (token.kind) {
    case Kind::GroupOpen:
        openGroup();
        break;
    case Kind::GroupClose:
        closeGroup();
        break;
    case Kind::Word:
        word(token);
        break;
    case Kind::Symbol:
        if (!skipsToken()) {
            controlSymbol(token.symbol);
        }
        break;
    case Kind::Byte:
        if (!skipsToken()) {
            textByte(token.byte);
        }
        break;
    case Kind::End:
        break;
    }
}

void RtfReader::openGroup() {
    fallbackLeft_ = 0;
    // Once the stack holds the root and 256 groups, opens only count; while any are counted,
    // closes undo counts first, so each pairs with its open.
    if (overflow_ > 0 || stack_.size() > kMaxDepth) {
        ++overflow_;
        return;
    }
    stack_.push_back(state());
}

// A closing brace without its opening one is ignored.
void RtfReader::closeGroup() {
    fallbackLeft_ = 0;
    if (overflow_ > 0) {
        --overflow_;
    } else if (stack_.size() > 1) {
        stack_.pop_back();
    }
}

bool RtfReader::skipsToken() {
    if (overflow_ > 0) {
        return true;
    }
    if (fallbackLeft_ == 0) {
        return false;
    }
    --fallbackLeft_;
    return true;
}

void RtfReader::word(const RtfToken& token) {
    const RtfWordInfo info = lookupWord(token.word);
    // Raw data may hold braces, so it is passed over in skipped groups too.
    if (info.kind == RtfWord::Binary) {
        // A missing or negative count skips nothing.
        lexer_.skipBytes(token.param.value_or(0));
    }
    if (!skipsToken()) {
        controlWord(info, token.param);
    }
}

void RtfReader::controlWord(RtfWordInfo word, std::optional<std::int32_t> param) {
    Destination& destination = state().destination;
    if (destination == Destination::Skipped) {
        return;
    }
    if (word.kind == RtfWord::SkippedDestination) {
        // Only the group's own state changes, so popping it restores the outer destination.
        destination = Destination::Skipped;
    } else if (word.kind == RtfWord::ColorTable) {
        destination = Destination::ColorTable;
        // A later \colortbl replaces the table instead of adding to it.
        colors_.clear();
    } else if (destination == Destination::ColorTable) {
        colorWord(word.kind, param.value_or(0));
    } else {
        textWord(word, param);
    }
}

void RtfReader::textWord(RtfWordInfo word, std::optional<std::int32_t> param) {
    switch (word.kind) {
    case RtfWord::Character:
        out_.append(static_cast<char16_t>(word.value), state().chars);
        break;
    case RtfWord::Paragraph:
        out_.endParagraph(state());
        break;
    case RtfWord::ResetParagraph:
        state().alignment = {};
        break;
    case RtfWord::Alignment:
        state().alignment = Qt::Alignment(word.value);
        break;
    case RtfWord::Unicode:
        unicode(param.value_or(0));
        break;
    case RtfWord::UnicodeSkip:
        state().unicodeSkip = std::max(0, param.value_or(1));
        break;
    default:
        applyCharWord(state().chars, word.kind, param);
        break;
    }
}

void RtfReader::colorWord(RtfWord word, std::int32_t value) {
    if (word == RtfWord::Red) {
        colors_.setRed(value);
    } else if (word == RtfWord::Green) {
        colors_.setGreen(value);
    } else if (word == RtfWord::Blue) {
        colors_.setBlue(value);
    }
}

void RtfReader::controlSymbol(char symbol) {
    // Tested before the destination, so \* skips its group from the colour table too.
    if (symbol == '*') {
        state().destination = Destination::Skipped; // no \* destination is one we show
        return;
    }
    if (state().destination != Destination::Text) {
        return;
    }
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        out_.append(static_cast<char16_t>(symbol), state().chars);
        break;
    case '~':
        out_.append(0x00A0, state().chars);
        break;
    case '_':
        out_.append(0x2011, state().chars);
        break;
    case '\n':
        out_.endParagraph(state());
        break;
    default:
        break; // optional hyphens, index marks, truncated escapes
    }
}

void RtfReader::textByte(unsigned char byte) {
    if (state().destination == Destination::Text) {
        out_.append(cp1252ToUnicode(byte), state().chars);
    } else if (state().destination == Destination::ColorTable && byte == ';') {
        colors_.endEntry();
    }
}

void RtfReader::unicode(std::int32_t code) {
    // Writers give units above 32767 as negative numbers.
    const std::int32_t unit = code < 0 ? code + 65536 : code;
    if (unit >= 0 && unit <= 0xFFFF) {
        out_.append(static_cast<char16_t>(unit), state().chars);
    }
    fallbackLeft_ = state().unicodeSkip;
}

} // namespace help
