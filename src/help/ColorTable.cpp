/*
 * Builds the colour table one entry at a time: the set calls stage a channel clamped to 0..255 and
 * mark the entry defined, and endEntry commits the stage and resets it, so components must come
 * before the ';' that ends their entry.
 */
#include "help/ColorTable.h"

#include <algorithm>

namespace help {

namespace {

// A hostile table of endless ';' must not take endless memory.
constexpr std::size_t kMaxEntries = 1024;

int component(int value) {
    return std::clamp(value, 0, 255);
}

} // namespace

void ColorTable::clear() {
    entries_.clear();
    red_ = green_ = blue_ = 0;
    defined_ = false;
}

void ColorTable::setRed(int value) {
    red_ = component(value);
    defined_ = true;
}

void ColorTable::setGreen(int value) {
    green_ = component(value);
    defined_ = true;
}

void ColorTable::setBlue(int value) {
    blue_ = component(value);
    defined_ = true;
}

void ColorTable::endEntry() {
    // Past the cap, entries are dropped, but the stage still resets.
    if (entries_.size() < kMaxEntries) {
        entries_.push_back(defined_ ? QColor(red_, green_, blue_) : QColor());
    }
    red_ = green_ = blue_ = 0;
    defined_ = false;
}

QColor ColorTable::at(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) {
        return {};
    }
    return entries_[static_cast<std::size_t>(index)];
}

} // namespace help
