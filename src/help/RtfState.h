#pragma once

#include "help/RtfWords.h"

#include <Qt>

#include <cstdint>
#include <optional>

namespace help {

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0; // 0: the viewer's own size
    int color = 0;      // index into the colour table; 0 is the viewer's own colour

    bool operator==(const CharState&) const = default;
};

enum class Destination { Text, Skipped, ColorTable };

// What a group inherits from its parent and drops again at its closing brace.
struct GroupState {
    CharState chars;
    Qt::Alignment alignment; // none: the viewer's own
    int unicodeSkip = 1;
    Destination destination = Destination::Text;
};

// Applies a character-formatting word (\b, \i0, \fs24, \cf2, \plain, ...); others change nothing.
void applyCharWord(CharState& chars, RtfWord word, std::optional<std::int32_t> param);

} // namespace help
