#pragma once

#include <optional>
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

} // namespace editor
