#pragma once

#include <algorithm>
#include <cstdint>

namespace editor {

// Output columns [first, last) of a row.
struct Span {
    int first;
    int last;
};

// Row by row down a resampled picture, the columns i whose source position
// (startX + j * downX + i * acrossX, startY + j * downY + i * acrossY) of row j lies strictly
// between low and high on both axes; positions in source pixels with 32 fractional bits. Each
// row costs a few additions: the quotients that bound the columns are carried as whole
// numbers with their remainders.
class ColumnSpans {
public:
    struct Axis {
        std::int64_t start;
        std::int64_t across;
        std::int64_t down;
        std::int64_t low;
        std::int64_t high;
    };

    ColumnSpans(int width, const Axis& x, const Axis& y);

    // Of the current row.
    Span span() const {
        const Span span = y_.clip(x_.clip({0, width_}));
        return {span.first, std::max(span.first, span.last)};
    }

    void next() {
        x_.next();
        y_.next();
    }

private:
    // floor(n / divisor) for n growing by a fixed step each row.
    struct Quotient {
        std::int64_t quotient = 0;
        std::int64_t remainder = 0;
        std::int64_t divisor = 1;
        std::int64_t stepQuotient = 0;
        std::int64_t stepRemainder = 0;

        Quotient() = default;
        Quotient(std::int64_t n, std::int64_t step, std::int64_t divisor);

        // Without a branch: whether the remainder passes the divisor is as good as random.
        void next() {
            remainder += stepRemainder - divisor;
            const std::int64_t below = remainder >> 63; // -1 where it did not pass
            remainder += divisor & below;
            quotient += stepQuotient + 1 + below;
        }
    };

    // One axis: the first column past the low side and the column after the last before the
    // high side; or, without a step across, the row start itself.
    struct Bounds {
        Axis axis;
        Quotient first;
        Quotient last;

        explicit Bounds(const Axis& a);
        Span clip(Span span) const {
            if (axis.low >= axis.high ||
                (axis.across == 0 && (axis.start <= axis.low || axis.start >= axis.high))) {
                return {span.first, span.first};
            }
            if (axis.across == 0) {
                return span;
            }
            return {std::max(span.first, column(first.quotient + 1, span.last)),
                    std::min(span.last, column(-last.quotient, span.last))};
        }

        void next() {
            axis.start += axis.down;
            if (axis.across != 0) {
                first.next();
                last.next();
            }
        }
    };

    static int column(std::int64_t at, int width) {
        return static_cast<int>(std::clamp<std::int64_t>(at, 0, width));
    }

    int width_;
    Bounds x_;
    Bounds y_;
};

} // namespace editor
