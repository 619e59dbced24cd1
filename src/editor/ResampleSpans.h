#pragma once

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

    Span span() const; // of the current row
    void next();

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
        void next();
    };

    // One axis: the first column past the low side and the column after the last before the
    // high side; or, without a step across, the row start itself.
    struct Bounds {
        Axis axis;
        Quotient first;
        Quotient last;

        explicit Bounds(const Axis& a);
        Span clip(Span span) const;
        void next();
    };

    int width_;
    Bounds x_;
    Bounds y_;
};

} // namespace editor
