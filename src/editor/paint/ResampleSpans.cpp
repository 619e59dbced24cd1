#include "ResampleSpans.h"

namespace editor {

namespace {

std::int64_t floorDivide(std::int64_t n, std::int64_t divisor) {
    const std::int64_t q = n / divisor;
    return (n % divisor != 0 && n < 0) ? q - 1 : q;
}

} // namespace

ColumnSpans::Quotient::Quotient(std::int64_t n, std::int64_t step, std::int64_t d)
    : quotient(floorDivide(n, d)), remainder(n - quotient * d), divisor(d),
      stepQuotient(floorDivide(step, d)), stepRemainder(step - stepQuotient * d) {}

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

ColumnSpans::ColumnSpans(int width, const Axis& x, const Axis& y) : width_(width), x_(x), y_(y) {}

} // namespace editor
