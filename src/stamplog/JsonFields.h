#pragma once

#include "JsonObject.h"
#include "LogPlace.h"

#include "editor/raster/Color.h"

#include <QLatin1StringView>
#include <QString>

#include <optional>
#include <span>
#include <string>

namespace stamplog {

// Reads the fields of one JSON object of a stamp log strictly: a missing field, a wrong type or
// a value out of range is refused with the place named.
class JsonFields {
public:
    JsonFields(const JsonObject& object, LogPlace place);

    bool has(QLatin1StringView key) const { return object_.has(indexOf(key)); }

    // Whole numbers and numbers from `least` to `most`; the optional ones give `absent` when
    // the field is missing.
    int integer(QLatin1StringView key, int least, int most);
    double number(QLatin1StringView key, double least, double most, double absent);
    QString text(QLatin1StringView key);
    std::string utf8(QLatin1StringView key);
    std::optional<QString> optionalText(QLatin1StringView key);
    // RRGGBB, as the command line takes a colour.
    editor::Color color(QLatin1StringView key);
    // One of `names`; the index of the one given.
    int choice(QLatin1StringView key, std::span<const char16_t* const> names);
    // Refuses the field unless it is a list; the reader took its contents as they came.
    void list(QLatin1StringView key);
    std::optional<JsonFields> optionalObject(QLatin1StringView key);

    // Refuses a field outside the format's names.
    void refuseUnknown() const;

    [[noreturn]] void refuse(QLatin1StringView key, const QString& reason) const {
        place_.refuseField(QString(key), reason);
    }

    // "N liegt nicht zwischen LEAST und MOST", whole numbers without an exponent.
    static QString outOfRange(double number, double least, double most);

private:
    std::size_t indexOf(QLatin1StringView key) const;
    const JsonValue& required(QLatin1StringView key) const;
    double numberIn(QLatin1StringView key, const JsonValue& value, double least, double most) const;

    const JsonObject& object_;
    LogPlace place_;
};

} // namespace stamplog
