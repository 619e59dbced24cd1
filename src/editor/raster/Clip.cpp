/*
 * Narrows a copy's steps to those that land inside both the destination and the source.
 */
#include "Clip.h"

#include <algorithm>

namespace editor {

Span clipSpan(std::int64_t dst, std::int64_t src, std::int64_t len, int dstLimit, int srcLimit,
              Direction direction) {
    std::int64_t lo = std::max<std::int64_t>(0, -dst);
    std::int64_t hi = std::min<std::int64_t>(len, dstLimit - dst);
    if (direction == Direction::Forward) {
        lo = std::max(lo, -src);
        hi = std::min(hi, srcLimit - src);
    } else {
        // A reversed step i reads src + len - 1 - i, which lies inside [0, srcLimit) just when src
        // + len - srcLimit <= i < src + len.
        lo = std::max(lo, src + len - srcLimit);
        hi = std::min(hi, src + len);
    }
    if (hi <= lo) {
        return {};
    }
    return {lo, static_cast<int>(hi - lo)};
}

} // namespace editor
