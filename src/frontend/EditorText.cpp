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
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return fallback;
    }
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
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        entry.width = entry.height = parseIntOr(text, 0);
    } else {
        entry.width = parseIntOr(text.substr(0, x), 0);
        entry.height = parseIntOr(text.substr(x + 1), 0);
    }
    const std::int64_t w = entry.width;
    const std::int64_t h = entry.height;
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

} // namespace editor
