/*
 * Sorts the JSON reader's events with a small state machine: where_ says whether reading is before
 * the root, in the header, in the stamps list, in one stamp or in its shift or cutout object. Key
 * picks the slot pending_ for the next value, and store fills it. A container the format does not
 * expect raises skipping_, and while skipping_ is above zero each event only adjusts that depth.
 * Each stamp's object is cleared when it starts and handed to stampSink_ when it ends, so the same
 * JsonObject rooms serve the whole log.
 */
#include "LogEvents.h"

#include "StampLogFormat.h"

#include "errors/UserFacingError.h"

#include <array>
#include <cmath>
#include <utility>

namespace stamplog {

namespace {

// A name's position in its array is its field index, and each array must stay within
// JsonObject::kMaxFields, the size of its fixed arrays.
constexpr std::array<const char*, 8> kHeaderNames{"format", "version", "program", "width",
                                                  "height", "base",    "seed",    "stamps"};
constexpr std::array<const char*, 11> kStampNames{
    "slot", "file", "orientation", "x", "y", "wrap", "blend", "angle", "scale", "shift", "cutout"};
constexpr std::array<const char*, 3> kShiftNames{"value", "hue", "saturation"};
constexpr std::array<const char*, 3> kCutOutNames{"key", "tolerance", "soft"};

// The format nests four deep (root, stamps, stamp, shift); far deeper is no log at all, and
// would only make the JSON reader's own stack grow.
constexpr int kMaxSkipDepth = 64;

} // namespace

LogEvents::LogEvents(QString fileName, StampSink stamp, Offset offset)
    : fileName_(std::move(fileName)), stampSink_(std::move(stamp)), offset_(std::move(offset)),
      header_(kHeaderNames), stamp_(kStampNames), shift_(kShiftNames), cutOut_(kCutOutNames) {}

void LogEvents::refuseNotALog() const {
    throw errors::UserFacingError(
        QStringLiteral("Datei \"%1\" ist kein Stempelprotokoll von Tessarium.").arg(fileName_));
}

// offset_ is asked at the moment of the refusal, so the byte count points at where the reader
// stopped.
void LogEvents::refuseDamage(const QString& what) const {
    LogPlace(fileName_).refuseFile(
        QStringLiteral("ist beschädigt: %1 bei Byte %2").arg(what).arg(offset_()));
}

// Returns null where no object is being filled: before the root, directly in the stamps list and
// after the end.
JsonObject* LogEvents::current() {
    switch (where_) {
    case Where::Header:
        return &header_;
    case Where::Stamp:
        return &stamp_;
    case Where::Inner:
        return inner_;
    default:
        return nullptr;
    }
}

LogPlace LogEvents::place() const {
    // Entry 0 while in the header names the header; inside shift or cutout the field names get
    // that object's prefix.
    const LogPlace stamp(fileName_, entry_);
    return where_ == Where::Inner
               ? stamp.inside(QString::fromLatin1(inner_ == &shift_ ? "shift" : "cutout"))
               : stamp;
}

// The format and a future version are known as soon as they come, before any stamp is read
// as this version's.
void LogEvents::checkHeaderField(const JsonValue& value) const {
    const char* name = header_.nameAt(pending_);
    if (std::string_view(name) == "format" &&
        (value.type != JsonValue::Type::Text ||
         QString::fromStdString(value.text) != QStringView(kFormatName))) {
        refuseNotALog();
    }
    // Only a whole number above kFormatVersion is refused here; a fraction or a wrong type is left
    // to the later field checks.
    if (std::string_view(name) == "version" && value.type == JsonValue::Type::Number &&
        value.number > kFormatVersion && value.number == std::floor(value.number)) {
        refuseFutureVersion(LogPlace(fileName_), value.number);
    }
}

void LogEvents::store(JsonValue value) {
    JsonObject* object = current();
    if (object == nullptr || pending_ == kNoField) {
        return; // the value of a header field outside the format, refused once the header ends
    }
    if (where_ == Where::Header) {
        checkHeaderField(value);
    }
    object->set(pending_) = std::move(value);
    pending_ = kNoField;
}

bool LogEvents::scalar(JsonValue value) {
    // Inside a skipped container, scalars are simply passed over.
    if (skipping_ > 0) {
        return true;
    }
    switch (where_) {
    // A scalar as the whole document or as an element of the stamps list is refused; the refusals
    // throw, so these cases never fall through.
    case Where::Start:
        refuseNotALog();
    case Where::Stamps:
        LogPlace(fileName_, ++entry_).refuseHere(QStringLiteral("erwartet ein Objekt"));
    default:
        store(std::move(value));
        return true;
    }
}

bool LogEvents::String(const char* text, unsigned length, bool) {
    return scalar(JsonValue::of(JsonValue::Type::Text, 0, std::string(text, length)));
}

// A list or object the format has no use for at this place: its type is kept, its contents
// are passed over.
bool LogEvents::container(JsonValue::Type type) {
    // Only the outermost skipped container is stored, by its type; nested ones just deepen
    // skipping_. For "x": [[1]], x is stored as a List and skipping_ reaches 2.
    if (skipping_ == 0) {
        store(JsonValue::of(type));
    }
    // skipping_ may reach kMaxSkipDepth (64); the 65th nested level is refused as damage.
    if (++skipping_ > kMaxSkipDepth) {
        refuseDamage(QStringLiteral("zu tief verschachtelt"));
    }
    return true;
}

bool LogEvents::StartObject() {
    if (skipping_ > 0) {
        return container(JsonValue::Type::Object);
    }
    switch (where_) {
    case Where::Start:
        where_ = Where::Header;
        return true;
    case Where::Stamps:
        // entry_ counts stamps from 1 as they begin, so refusals inside a stamp name its entry.
        ++entry_;
        stamp_.clear();
        where_ = Where::Stamp;
        return true;
    case Where::Stamp:
        // Only a value for shift or cutout enters a nested object; the stored value points at it,
        // so JsonFields::optionalObject can read it.
        if (pending_ == *stamp_.indexOf("shift") || pending_ == *stamp_.indexOf("cutout")) {
            inner_ = pending_ == *stamp_.indexOf("shift") ? &shift_ : &cutOut_;
            inner_->clear();
            JsonValue value = JsonValue::of(JsonValue::Type::Object);
            value.inner = inner_;
            store(std::move(value));
            where_ = Where::Inner;
            return true;
        }
        return container(JsonValue::Type::Object);
    default:
        return container(JsonValue::Type::Object);
    }
}

bool LogEvents::EndObject(unsigned) {
    if (skipping_ > 0) {
        --skipping_;
        return true;
    }
    switch (where_) {
    case Where::Inner:
        where_ = Where::Stamp;
        break;
    case Where::Stamp:
        // The sink sees the stamp before the next StartObject clears it, so it must read what it
        // needs during the call.
        where_ = Where::Stamps;
        stampSink_(stamp_, entry_);
        break;
    default:
        // The end of the root object marks the log as complete.
        where_ = Where::Done;
        break;
    }
    return true;
}

bool LogEvents::StartArray() {
    if (skipping_ > 0) {
        return container(JsonValue::Type::List);
    }
    switch (where_) {
    case Where::Start:
        refuseNotALog();
    case Where::Stamps:
        LogPlace(fileName_, ++entry_).refuseHere(QStringLiteral("erwartet ein Objekt"));
    case Where::Header:
        // Only the header's stamps field opens the stamps list; any other list in the header is
        // skipped.
        if (pending_ == *header_.indexOf("stamps")) {
            store(JsonValue::of(JsonValue::Type::List));
            where_ = Where::Stamps;
            return true;
        }
        return container(JsonValue::Type::List);
    default:
        return container(JsonValue::Type::List);
    }
}

bool LogEvents::EndArray(unsigned) {
    if (skipping_ > 0) {
        --skipping_;
    } else {
        // When nothing is being skipped, the only open list is stamps, so its end returns to the
        // header.
        where_ = Where::Header;
    }
    return true;
}

bool LogEvents::Key(const char* text, unsigned length, bool) {
    if (skipping_ > 0) {
        return true;
    }
    // current() is not null here, because keys arrive only inside an object that was entered; keys
    // of skipped objects returned above.
    JsonObject& object = *current();
    const std::string_view name(text, length);
    const std::optional<std::size_t> index = object.indexOf(name);
    if (!index) {
        // Unknown header fields are only noted, so the format and version checks still run before
        // the header is judged; anywhere else they are refused at once.
        if (where_ != Where::Header) {
            place().refuseField(QString::fromUtf8(text, length), QStringLiteral("unbekannt"));
        }
        object.noteUnknown(name);
        pending_ = kNoField;
        return true;
    }
    // Presence is cleared for each stamp and nested object, so this is true only for a key already
    // seen in the same object.
    if (object.has(*index)) {
        refuseDamage(QStringLiteral("Feld \"%1\" doppelt").arg(QString::fromUtf8(text, length)));
    }
    // The slot is marked present before its value arrives, which catches a repeated key, and the
    // reset to Null drops the previous stamp's value.
    object.set(*index) = JsonValue{};
    pending_ = *index;
    return true;
}

} // namespace stamplog
