#include "ResampleSpans.h"

#include <algorithm>

namespace editor {

namespace {

std::int64_t floorDivide(std::int64_t n, std::int64_t divisor) {
    const std::int64_t q = n / divisor;
    return (n % divisor != 0 && n < 0) ? q - 1 : q;
}

int clampedColumn(std::int64_t column, int width) {
    return static_cast<int>(std::clamp<std::int64_t>(column, 0, width));
}

} // namespace

ColumnSpans::Quotient::Quotient(std::int64_t n, std::int64_t step, std::int64_t d)
    : quotient(floorDivide(n, d)), remainder(n - quotient * d), divisor(d),
      stepQuotient(floorDivide(step, d)), stepRemainder(step - stepQuotient * d) {}

// Without a branch: whether the remainder passes the divisor is as good as random.
void ColumnSpans::Quotient::next() {
    remainder += stepRemainder - divisor;
    const std::int64_t below = remainder >> 63; // -1 where it did not pass
    remainder += divisor & below;
    quotient += stepQuotient + 1 + below;
}

// With a step s > 0 across, low < start + i s < high for floor((low - start) / s) < i and
// i < -floor((start - high) / s); with s < 0 the roles of the two sides swap.
ColumnSpans::Bounds::Bounds(const Axis& a) : axis(a) {
    if (a.across > 0) {
        first = Quotient(a.low - a.start, -a.down, a.across);
        last = Quotient(a.start - a.high, a.down, a.across);
    } else if (a.across < 0) {
        first = Quotient(a.start - a.high, a.down, -a.across);
        last = Quotient(a.low - a.start, -a.down, -a.across);
    }
}

Span ColumnSpans::Bounds::clip(Span span) const {
    if (axis.low >= axis.high ||
        (axis.across == 0 && (axis.start <= axis.low || axis.start >= axis.high))) {
        return {span.first, span.first};
    }
    if (axis.across == 0) {
        return span;
    }
    return {std::max(span.first, clampedColumn(first.quotient + 1, span.last)),
            std::min(span.last, clampedColumn(-last.quotient, span.last))};
}

void ColumnSpans::Bounds::next() {
    axis.start += axis.down;
    if (axis.across != 0) {
        first.next();
        last.next();
    }
}

ColumnSpans::ColumnSpans(int width, const Axis& x, const Axis& y) : width_(width), x_(x), y_(y) {}

Span ColumnSpans::span() const {
    const Span span = y_.clip(x_.clip({0, width_}));
    return {span.first, std::max(span.first, span.last)};
}

void ColumnSpans::next() {
    x_.next();
    y_.next();
}

} // namespace editor
