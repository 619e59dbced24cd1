#include "JsonFields.h"

#include <QJsonValue>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace stamplog {

JsonFields::JsonFields(const QJsonObject& object, LogPlace place)
    : object_(object), place_(std::move(place)) {}

std::optional<QJsonValue> JsonFields::optional(QLatin1StringView key) {
    QJsonValue value = object_.value(key);
    if (value.isUndefined()) {
        return std::nullopt;
    }
    asked_.at(askedCount_++) = key;
    return value;
}

QJsonValue JsonFields::required(QLatin1StringView key) {
    const std::optional<QJsonValue> value = optional(key);
    if (!value) {
        refuse(key, QStringLiteral("fehlt"));
    }
    return *value;
}

double JsonFields::numberIn(QLatin1StringView key, const QJsonValue& value, double least,
                            double most) const {
    if (!value.isDouble()) {
        refuse(key, QStringLiteral("erwartet eine Zahl"));
    }
    const double number = value.toDouble();
    if (!(number >= least && number <= most)) {
        refuse(key, QStringLiteral("%1 liegt nicht zwischen %2 und %3")
                        .arg(QString::number(number, 'g', QLocale::FloatingPointShortest))
                        .arg(least)
                        .arg(most));
    }
    return number;
}

int JsonFields::integer(QLatin1StringView key, int least, int most) {
    const QJsonValue value = required(key);
    if (!value.isDouble() || value.toDouble() != std::floor(value.toDouble())) {
        refuse(key, QStringLiteral("erwartet eine ganze Zahl"));
    }
    return static_cast<int>(numberIn(key, value, least, most));
}

double JsonFields::number(QLatin1StringView key, double least, double most, double absent) {
    const std::optional<QJsonValue> value = optional(key);
    return value ? numberIn(key, *value, least, most) : absent;
}

QString JsonFields::text(QLatin1StringView key) {
    const QJsonValue value = required(key);
    if (!value.isString()) {
        refuse(key, QStringLiteral("erwartet einen Text"));
    }
    return value.toString();
}

std::optional<QString> JsonFields::optionalText(QLatin1StringView key) {
    if (!has(key)) {
        return std::nullopt;
    }
    return text(key);
}

editor::Color JsonFields::color(QLatin1StringView key) {
    const QString hex = text(key);
    const bool digits =
        hex.size() == 6 && std::all_of(hex.begin(), hex.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
        });
    if (!digits) {
        refuse(key, QStringLiteral("\"%1\" ist keine Farbe RRGGBB").arg(hex));
    }
    return editor::fromRgb(hex.toUInt(nullptr, 16));
}

int JsonFields::choice(QLatin1StringView key, std::span<const char16_t* const> names) {
    const QString given = text(key);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (given == QStringView(names[i])) {
            return static_cast<int>(i);
        }
    }
    QStringList allowed;
    for (const char16_t* name : names) {
        allowed.append(QString::fromUtf16(name));
    }
    refuse(key, QStringLiteral("unbekannter Wert \"%1\" (erlaubt: %2)")
                    .arg(given, allowed.join(QStringLiteral(", "))));
}

QJsonArray JsonFields::list(QLatin1StringView key) {
    const QJsonValue value = required(key);
    if (!value.isArray()) {
        refuse(key, QStringLiteral("erwartet eine Liste"));
    }
    return value.toArray();
}

std::optional<JsonFields> JsonFields::optionalObject(QLatin1StringView key) {
    const std::optional<QJsonValue> value = optional(key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->isObject()) {
        refuse(key, QStringLiteral("erwartet ein Objekt"));
    }
    return JsonFields(value->toObject(), place_.inside(key));
}

void JsonFields::refuseUnknown() const {
    // Each field is asked for once, so equal counts mean every field was asked for.
    if (static_cast<std::size_t>(object_.size()) == askedCount_) {
        return;
    }
    const auto asked = std::span(asked_).first(askedCount_);
    for (auto it = object_.constBegin(); it != object_.constEnd(); ++it) {
        if (std::find(asked.begin(), asked.end(), it.key()) == asked.end()) {
            place_.refuseField(it.key(), QStringLiteral("unbekannt"));
        }
    }
}

} // namespace stamplog
