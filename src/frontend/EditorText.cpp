/*
 * Turns typed text into values: parseIntOr reads a signed decimal int or gives a fallback,
 * parseSizeEntry applies it to each side of a size entry and grades the pair, parseSeed reads a
 * 64-bit seed strictly, and the text functions state the ranges in German.
 */
#include "EditorText.h"

#include "editor/raster/SizeLimit.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace editor {

int parseIntOr(std::string_view text, int fallback) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view digits = text.substr(pos);
    // The sign is already consumed, so a second one as in "--5" fails here instead of being read
    // by from_chars.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return fallback;
    }
    // Kept in 64 bits so "-2147483648" becomes the int minimum, while "2147483648" fails the range
    // check.
    std::int64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return fallback;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(value);
}

SizeDecision parseSizeEntry(std::string_view text) {
    SizeEntry entry;
    // Only the first 'x' splits: "3x4x5" reads its height from "4x5", which falls back to 0, so
    // the verdict is Unchanged.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        entry.width = entry.height = parseIntOr(text, 0);
    } else {
        entry.width = parseIntOr(text.substr(0, x), 0);
        entry.height = parseIntOr(text.substr(x + 1), 0);
    }
    const std::int64_t w = entry.width;
    const std::int64_t h = entry.height;
    // A zero sum covers "0", unreadable text that fell back to 0 on both sides, and opposite sides
    // such as "-5x5".
    if (w + h == 0) {
        return {SizeVerdict::ViewSize, entry};
    }
    if (w < 0 && h < 0) {
        return {SizeVerdict::Refused, entry};
    }
    if (w <= 0 || h <= 0) {
        return {SizeVerdict::Unchanged, entry};
    }
    if (!sizeWithinLimit(w, h)) {
        return {SizeVerdict::Refused, entry};
    }
    return {SizeVerdict::Apply, entry};
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t seed = 0;
    // from_chars takes no blank, sign or prefix, and refuses what does not fit.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return seed;
}

std::string rangeText(std::uint64_t least, std::uint64_t most) {
    return std::to_string(least) + " bis " + std::to_string(most);
}

std::string sizeLimitText() {
    return rangeText(1, kMaxSide) + " Pixel je Seite und höchstens " +
           std::to_string(kMaxPixels / (1024 * 1024)) + " Megapixel";
}

} // namespace editor
