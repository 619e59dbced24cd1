#pragma once

#include "JsonObject.h"
#include "LogPlace.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace stamplog {

// The JSON reader's events for one stamp log, sorted into the header's fields and one stamp at
// a time: each stamp is handed on as soon as it ends, so only one is ever held. Only the
// format's own lists and objects are entered; any other is noted by its type and passed over
// without keeping its contents. A field outside the format's names inside a stamp, a field
// named twice and nesting deeper than the format could ever need are refused at once.
class LogEvents {
public:
    using StampSink = std::function<void(const JsonObject& stamp, int entry)>;
    using Offset = std::function<std::size_t()>;

    LogEvents(QString fileName, StampSink stamp, Offset offset);

    // The header's fields, read once the root object has ended.
    const JsonObject& header() const { return header_; }
    bool ended() const { return where_ == Where::Done; }

    // The JSON reader's interface (RapidJSON SAX); each returns true, or throws the refusal.
    bool Null() { return scalar(JsonValue{}); }
    bool Bool(bool) { return scalar(JsonValue::of(JsonValue::Type::Bool)); }
    bool Int(int n) { return number(n); }
    bool Uint(unsigned n) { return number(n); }
    bool Int64(std::int64_t n) { return number(double(n)); }
    bool Uint64(std::uint64_t n) { return number(double(n)); }
    bool Double(double n) { return number(n); }
    bool RawNumber(const char*, unsigned, bool) { return true; }
    bool String(const char* text, unsigned length, bool);
    bool StartObject();
    bool Key(const char* text, unsigned length, bool);
    bool EndObject(unsigned);
    bool StartArray();
    bool EndArray(unsigned);

private:
    enum class Where { Start, Header, Stamps, Stamp, Inner, Done };

    bool number(double n) { return scalar(JsonValue::of(JsonValue::Type::Number, n)); }
    bool scalar(JsonValue value);
    bool container(JsonValue::Type type);
    JsonObject* current();
    LogPlace place() const;
    void store(JsonValue value);
    void checkHeaderField(const JsonValue& value) const;
    [[noreturn]] void refuseNotALog() const;
    [[noreturn]] void refuseDamage(const QString& what) const;

    QString fileName_;
    StampSink stampSink_;
    Offset offset_;
    JsonObject header_;
    JsonObject stamp_;
    JsonObject shift_;
    JsonObject cutOut_;
    JsonObject* inner_ = nullptr;
    Where where_ = Where::Start;
    static constexpr std::size_t kNoField = ~std::size_t{0};
    std::size_t pending_ = kNoField; // the field whose value comes next
    int skipping_ = 0;               // depth inside a list or object passed over
    int entry_ = 0;                  // the stamp being read, from 1
};

} // namespace stamplog
