#pragma once

#include "LogPlace.h"

#include "editor/Color.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <array>
#include <optional>
#include <span>

namespace stamplog {

// Reads the fields of one JSON object of a stamp log strictly: a missing field, a wrong type or
// a value out of range is refused with the place named. Fields never asked for count as unknown.
// Each field is asked for at most once.
class JsonFields {
public:
    JsonFields(const QJsonObject& object, LogPlace place);

    bool has(QLatin1StringView key) const { return object_.contains(key); }

    // Whole numbers and numbers from `least` to `most`; the optional ones give `absent` when
    // the field is missing.
    int integer(QLatin1StringView key, int least, int most);
    double number(QLatin1StringView key, double least, double most, double absent);
    QString text(QLatin1StringView key);
    std::optional<QString> optionalText(QLatin1StringView key);
    // RRGGBB, as the command line takes a colour.
    editor::Color color(QLatin1StringView key);
    // One of `names`; the index of the one given.
    int choice(QLatin1StringView key, std::span<const char16_t* const> names);
    QJsonArray list(QLatin1StringView key);
    std::optional<JsonFields> optionalObject(QLatin1StringView key);

    // Refuses the first field that no read asked for.
    void refuseUnknown() const;

    [[noreturn]] void refuse(QLatin1StringView key, const QString& reason) const {
        place_.refuseField(QString(key), reason);
    }

private:
    QJsonValue required(QLatin1StringView key);
    std::optional<QJsonValue> optional(QLatin1StringView key);
    double numberIn(QLatin1StringView key, const QJsonValue& value, double least,
                    double most) const;

    QJsonObject object_;
    LogPlace place_;
    // The fields present that a read asked for; no object of the format has more.
    std::array<QLatin1StringView, 16> asked_{};
    std::size_t askedCount_ = 0;
};

} // namespace stamplog
