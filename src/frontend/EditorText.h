#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// The whole text as one signed 32-bit decimal integer (leading blanks and a sign allowed),
// else fallback.
int parseIntOr(std::string_view text, int fallback);

struct SizeEntry {
    int width = 0;
    int height = 0;
};

enum class SizeVerdict {
    Apply,     // width and height are positive and within the size limit
    ViewSize,  // the entry sums to 0: take the view size
    Unchanged, // one side 0 or the signs differ
    Refused,   // both negative, or beyond the size limit: say why and change nothing
};

struct SizeDecision {
    SizeVerdict verdict = SizeVerdict::Unchanged;
    SizeEntry size;
};

// Reads "W", "WxH" (lowercase x) or "xH" as typed into the format editor.
SizeDecision parseSizeEntry(std::string_view text);

// The texts and rules both programs share (UTF-8), so a range or a limit is stated the same
// everywhere it is refused or explained.

// A seed: a whole number from 0 to 2^64 - 1 in decimal digits only, no blank, sign or prefix.
std::optional<std::uint64_t> parseSeed(std::string_view text);
inline constexpr std::uint64_t kMaxSeed = std::numeric_limits<std::uint64_t>::max();

// "0 bis 255".
std::string rangeText(std::uint64_t least, std::uint64_t most);

// What a size may be: "1 bis 16384 Pixel je Seite und höchstens 64 Megapixel".
std::string sizeLimitText();

} // namespace editor
