/*
 * Splits rich text in one forward pass: next takes one byte and passes each escape to escape,
 * which yields a word with its optional number, a \'hh byte, or a one-character symbol. pos_ only
 * moves forward; skipBytes lets the reader jump over \bin data, and the input's end, even inside
 * an escape, yields the End token.
 */
#include "help/RtfLexer.h"

#include <algorithm>
#include <limits>

namespace help {

namespace {

using Kind = RtfToken::Kind;

// Digits beyond this only keep the number saturated, whatever their count.
constexpr std::int64_t kSaturation = std::int64_t{1} << 40;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

RtfToken token(Kind kind) {
    RtfToken result;
    result.kind = kind;
    return result;
}

RtfToken symbolToken(char symbol) {
    RtfToken result = token(Kind::Symbol);
    result.symbol = symbol;
    return result;
}

RtfToken byteToken(char byte) {
    RtfToken result = token(Kind::Byte);
    result.byte = static_cast<unsigned char>(byte);
    return result;
}

int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

RtfToken RtfLexer::next() {
    while (!atEnd()) {
        const char c = input_[pos_++];
        switch (c) {
        case '{':
            return token(Kind::GroupOpen);
        case '}':
            return token(Kind::GroupClose);
        case '\\':
            return escape();
        case '\r':
        case '\n':
            continue; // line ends in the source carry no meaning
        default:
            return byteToken(c);
        }
    }
    return {};
}

void RtfLexer::skipBytes(std::int64_t count) {
    // Clamped to what is left, so a negative count skips nothing and pos_ never passes the end.
    const auto left = static_cast<std::int64_t>(input_.size() - pos_);
    pos_ += static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, left));
}

RtfToken RtfLexer::escape() {
    if (atEnd()) {
        return {};
    }
    const char c = peek();
    if (isLetter(c)) {
        return word();
    }
    ++pos_;
    if (c == '\'') {
        return hexByte();
    }
    // For a backslash before CR LF, the CR becomes '\n' and next then drops the LF, so both
    // line-end forms give one paragraph symbol.
    return symbolToken(c == '\r' ? '\n' : c);
}

RtfToken RtfLexer::word() {
    const std::size_t start = pos_;
    while (!atEnd() && isLetter(peek())) {
        ++pos_;
    }
    RtfToken result = token(Kind::Word);
    result.word = input_.substr(start, pos_ - start);
    result.param = number();
    if (!atEnd() && peek() == ' ') {
        ++pos_; // the delimiting blank belongs to the word
    }
    return result;
}

std::optional<std::int32_t> RtfLexer::number() {
    // A '-' is a sign only before a digit; in "\li-x" it stays and comes next as a text byte.
    const bool negative =
        !atEnd() && peek() == '-' && pos_ + 1 < input_.size() && isDigit(input_[pos_ + 1]);
    if (negative) {
        ++pos_;
    }
    if (atEnd() || !isDigit(peek())) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    while (!atEnd() && isDigit(peek())) {
        // Capping at 2^40 keeps value * 10 + 9 inside 64 bits for any count of digits, and the
        // clamp still gives the 32-bit limit: "\fs99999999999" yields 2147483647.
        value = std::min(value * 10 + (input_[pos_++] - '0'), kSaturation);
    }
    using Limits = std::numeric_limits<std::int32_t>;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(negative ? -value : value, Limits::min(), Limits::max()));
}

RtfToken RtfLexer::hexByte() {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        const int digit = atEnd() ? -1 : hexValue(peek());
        // A missing or non-hex digit turns the escape into '\'' and keeps what was consumed: in
        // "\'4z" the 4 is lost and z comes next as a byte.
        if (digit < 0) {
            return symbolToken('\'');
        }
        value = value * 16 + digit;
        ++pos_;
    }
    return byteToken(static_cast<char>(value));
}

} // namespace help
