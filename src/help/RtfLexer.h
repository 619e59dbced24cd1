#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace help {

struct RtfToken {
    enum class Kind { End, GroupOpen, GroupClose, Word, Symbol, Byte };

    Kind kind = Kind::End;
    std::string_view word;             // Word: its letters
    std::optional<std::int32_t> param; // Word: its number, clamped to 32 bits
    char symbol = 0;                   // Symbol: the character after the backslash
    unsigned char byte = 0;            // Byte: a text byte or the value of a \'hh escape
};

// Splits rich text into tokens. Each byte is looked at once, so any input takes linear time.
// A backslash before a line end comes as the symbol '\n'; a truncated \'h escape as '\''.
class RtfLexer {
public:
    explicit RtfLexer(std::string_view input) : input_(input) {}

    RtfToken next();
    // Passes over the raw data that follows a \bin word.
    void skipBytes(std::int64_t count);

private:
    RtfToken escape();
    RtfToken word();
    RtfToken hexByte();
    std::optional<std::int32_t> number();
    bool atEnd() const { return pos_ >= input_.size(); }
    char peek() const { return input_[pos_]; }

    std::string_view input_;
    std::size_t pos_ = 0;
};

} // namespace help
