#pragma once

#include <cstdint>

namespace editor {

// Which way a copy walks its source along one axis.
enum class Direction { Forward, Reversed };

// The run [first, first + length) of steps 0 .. len - 1 of a copy along one axis whose target
// dst + i lies in [0, dstLimit) and whose source lies in [0, srcLimit): src + i forward,
// src + len - 1 - i reversed. Wide operands keep sums of caller coordinates from overflowing.
struct Span {
    std::int64_t first = 0;
    int length = 0;
    bool empty() const { return length <= 0; }
};

Span clipSpan(std::int64_t dst, std::int64_t src, std::int64_t len, int dstLimit, int srcLimit,
              Direction direction);

} // namespace editor
