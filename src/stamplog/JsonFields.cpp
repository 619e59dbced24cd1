/*
 * Checks each field of one parsed stamp-log object against the rule its caller names, and turns
 * any breach into a refusal that names the file, the entry and the field. Every getter starts from
 * indexOf, which maps a key to its slot among the object's allowed names. required and numberIn
 * are shared steps, so integer, number, text, color and choice differ only in their last check.
 * Refusals are thrown and never return, which is why choice needs no return after its loop.
 */
#include "JsonFields.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace stamplog {

JsonFields::JsonFields(const JsonObject& object, LogPlace place)
    : object_(object), place_(std::move(place)) {}

QString JsonFields::outOfRange(double number, double least, double most) {
    return QStringLiteral("%1 liegt nicht zwischen %2 und %3")
        .arg(numberText(number), numberText(least), numberText(most));
}

// A key outside the object's names makes value() throw std::bad_optional_access instead of
// yielding a slot.
std::size_t JsonFields::indexOf(QLatin1StringView key) const {
    // Every key asked for is one of the object's names: a miss is a fault of this program.
    return object_.indexOf(std::string_view(key.data(), std::size_t(key.size()))).value();
}

const JsonValue& JsonFields::required(QLatin1StringView key) const {
    const std::size_t index = indexOf(key);
    if (!object_.has(index)) {
        refuse(key, QStringLiteral("fehlt"));
    }
    return object_.at(index);
}

double JsonFields::numberIn(QLatin1StringView key, const JsonValue& value, double least,
                            double most) const {
    if (value.type != JsonValue::Type::Number) {
        refuse(key, QStringLiteral("erwartet eine Zahl"));
    }
    // The test is negated so that a NaN, which fails both comparisons, is refused as well.
    if (!(value.number >= least && value.number <= most)) {
        refuse(key, outOfRange(value.number, least, most));
    }
    return value.number;
}

int JsonFields::integer(QLatin1StringView key, int least, int most) {
    const JsonValue& value = required(key);
    // Type and wholeness are checked before the range, so 2.5 is refused as no whole number; 3.0
    // equals floor(3.0) and comes back as 3.
    if (value.type != JsonValue::Type::Number || value.number != std::floor(value.number)) {
        refuse(key, QStringLiteral("erwartet eine ganze Zahl"));
    }
    return static_cast<int>(numberIn(key, value, least, most));
}

double JsonFields::number(QLatin1StringView key, double least, double most, double absent) {
    const std::size_t index = indexOf(key);
    // Only a missing field gives absent, so absent need not lie between least and most; a present
    // field is checked like any other.
    return object_.has(index) ? numberIn(key, object_.at(index), least, most) : absent;
}

std::string JsonFields::utf8(QLatin1StringView key) {
    const JsonValue& value = required(key);
    if (value.type != JsonValue::Type::Text) {
        refuse(key, QStringLiteral("erwartet einen Text"));
    }
    return value.text;
}

QString JsonFields::text(QLatin1StringView key) {
    return QString::fromStdString(utf8(key));
}

std::optional<QString> JsonFields::optionalText(QLatin1StringView key) {
    // has() comes first, so a missing field gives nullopt, while a present field of another type
    // is still refused by text().
    if (!has(key)) {
        return std::nullopt;
    }
    return text(key);
}

editor::Rgb JsonFields::color(QLatin1StringView key) {
    const QString hex = text(key);
    // Exactly six characters, each a digit or a to f in either case: "FF8000" passes, and toUInt
    // with base 16 gives 0xFF8000 for editor::rgb.
    const bool digits =
        hex.size() == 6 && std::all_of(hex.begin(), hex.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
        });
    if (!digits) {
        refuse(key, QStringLiteral("\"%1\" ist keine Farbe RRGGBB").arg(hex));
    }
    return editor::rgb(hex.toUInt(nullptr, 16));
}

int JsonFields::choice(QLatin1StringView key, std::span<const char16_t* const> names) {
    const QString given = text(key);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The result is the position in names; the first equal name wins.
        if (given == QStringView(names[i])) {
            return static_cast<int>(i);
        }
    }
    // This is reached only when nothing matched; the message lists every allowed name, separated
    // by commas.
    QStringList allowed;
    for (const char16_t* name : names) {
        allowed.append(QString::fromUtf16(name));
    }
    refuse(key, QStringLiteral("unbekannter Wert \"%1\" (erlaubt: %2)")
                    .arg(given, allowed.join(QStringLiteral(", "))));
}

void JsonFields::list(QLatin1StringView key) {
    if (required(key).type != JsonValue::Type::List) {
        refuse(key, QStringLiteral("erwartet eine Liste"));
    }
}

std::optional<JsonFields> JsonFields::optionalObject(QLatin1StringView key) {
    const std::size_t index = indexOf(key);
    if (!object_.has(index)) {
        return std::nullopt;
    }
    const JsonValue& value = object_.at(index);
    // An Object value without inner is one the event reader passed over rather than a nested
    // object it filled, so it is refused like a wrong type.
    if (value.type != JsonValue::Type::Object || value.inner == nullptr) {
        refuse(key, QStringLiteral("erwartet ein Objekt"));
    }
    // The nested reader's place gains the key, so its refusals name a field such as "shift.hue".
    return JsonFields(*value.inner, place_.inside(key));
}

void JsonFields::refuseUnknown() const {
    // JsonObject keeps only the first unknown name, so this refusal names that one.
    if (const std::optional<std::string>& name = object_.unknown()) {
        place_.refuseField(QString::fromStdString(*name), QStringLiteral("unbekannt"));
    }
}

} // namespace stamplog
