#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace stamplog {

// One field's value as the reader met it. Lists and objects other than the format's own are
// only noted by their type: their contents are never kept.
struct JsonValue {
    enum class Type { Null, Bool, Number, Text, List, Object };
    Type type = Type::Null;
    double number = 0;
    std::string text;                        // UTF-8
    const class JsonObject* inner = nullptr; // the nested object the format has here, if any

    static JsonValue of(Type type, double number = 0, std::string text = {}) {
        JsonValue value;
        value.type = type;
        value.number = number;
        value.text = std::move(text);
        return value;
    }
};

// The fields of one object of the log, from the fixed set of names this kind of object may
// have. Cleared and filled again for each stamp, so a long log reuses its room.
class JsonObject {
public:
    static constexpr std::size_t kMaxFields = 16;

    explicit JsonObject(std::span<const char* const> names) : names_(names) {}

    // The index of `name` among the allowed names, or none.
    std::optional<std::size_t> indexOf(std::string_view name) const {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (name == names_[i]) {
                return i;
            }
        }
        return std::nullopt;
    }
    const char* nameAt(std::size_t index) const { return names_[index]; }
    std::size_t size() const { return names_.size(); }

    bool has(std::size_t index) const { return present_[index]; }
    const JsonValue& at(std::size_t index) const { return values_[index]; }
    // The field's room, marked present; its old value is the caller's to overwrite.
    JsonValue& set(std::size_t index) {
        present_[index] = true;
        return values_[index];
    }

    // A field outside the allowed names, kept by name until the object is read.
    const std::optional<std::string>& unknown() const { return unknown_; }
    void noteUnknown(std::string_view name) {
        if (!unknown_) {
            unknown_.emplace(name);
        }
    }

    void clear() {
        present_.fill(false);
        unknown_.reset();
    }

private:
    std::span<const char* const> names_;
    std::array<JsonValue, kMaxFields> values_{};
    std::array<bool, kMaxFields> present_{};
    std::optional<std::string> unknown_;
};

} // namespace stamplog
