/*
 * Applies one character-formatting control word to a group's CharState, turning on/off flags,
 * sizes and colour indices from an optional numeric parameter into bounded values.
 */
#include "help/RtfState.h"

#include <algorithm>

namespace help {

namespace {

// 1 to 200 points: wide enough for any real document, small enough for any layout.
constexpr std::int32_t kMinHalfPoints = 2;
constexpr std::int32_t kMaxHalfPoints = 400;

} // namespace

void applyCharWord(CharState& chars, RtfWord word, std::optional<std::int32_t> param) {
    // A word without a parameter, such as \b, turns its flag on; \b0 turns it off, and any other
    // number turns it on.
    const bool on = param.value_or(1) != 0;
    switch (word) {
    case RtfWord::ResetCharacter:
        chars = {};
        break;
    case RtfWord::Bold:
        chars.bold = on;
        break;
    case RtfWord::Italic:
        chars.italic = on;
        break;
    case RtfWord::Underline:
        chars.underline = on;
        break;
    case RtfWord::UnderlineNone:
        chars.underline = false;
        break;
    case RtfWord::FontSize:
        // No parameter falls back to 0, the viewer's size; \fs24 stays 24 half points (12 pt),
        // \fs1 becomes 2, and \fs999 becomes 400.
        chars.halfPoints = param ? std::clamp(*param, kMinHalfPoints, kMaxHalfPoints) : 0;
        break;
    case RtfWord::Color:
        // A missing or negative index becomes 0, the viewer's own colour.
        chars.color = std::max(0, param.value_or(0));
        break;
    default:
        break;
    }
}

} // namespace help
