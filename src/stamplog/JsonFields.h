#pragma once

#include "LogPlace.h"

#include "editor/Color.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace stamplog {

// Reads the fields of one JSON object of a stamp log strictly: a missing field, a wrong type or
// a value out of range is refused with the place named. Fields never asked for count as unknown.
class JsonFields {
public:
    JsonFields(const QJsonObject& object, LogPlace place);

    bool has(const QString& key) const { return object_.contains(key); }

    // Whole numbers and numbers from `least` to `most`; the optional ones give `absent` when
    // the field is missing.
    int integer(const QString& key, int least, int most);
    double number(const QString& key, double least, double most, double absent);
    QString text(const QString& key);
    std::optional<QString> optionalText(const QString& key);
    // RRGGBB, as the command line takes a colour.
    editor::Color color(const QString& key);
    // One of `names`; the index of the one given.
    int choice(const QString& key, std::span<const char16_t* const> names);
    QJsonArray list(const QString& key);
    std::optional<JsonFields> optionalObject(const QString& key);

    // Refuses the first field that no read asked for.
    void refuseUnknown() const;

    [[noreturn]] void refuse(const QString& key, const QString& reason) const {
        place_.refuseField(key, reason);
    }

private:
    QJsonValue required(const QString& key);
    std::optional<QJsonValue> optional(const QString& key);
    double numberIn(const QString& key, const QJsonValue& value, double least, double most) const;

    QJsonObject object_;
    LogPlace place_;
    std::vector<QString> asked_; // the fields present that a read asked for
};

} // namespace stamplog
