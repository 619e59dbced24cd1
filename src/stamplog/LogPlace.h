#pragma once

#include <QString>

namespace stamplog {

// Where in a stamp log a complaint points: the file, the header or an entry, and the field.
// Every refusal is a errors::UserFacingError with the German text the user sees.
class LogPlace {
public:
    explicit LogPlace(QString fileName, int entry = 0, QString object = {});

    // The same place inside the nested object `field`.
    LogPlace inside(const QString& field) const;

    [[noreturn]] void refuseField(const QString& field, const QString& reason) const;
    [[noreturn]] void refuseHere(const QString& reason) const;
    // A complaint about the whole file: "Stempelprotokoll "NAME" <reason>."
    [[noreturn]] void refuseFile(const QString& reason) const;

private:
    QString where() const;

    QString fileName_;
    int entry_ = 0; // from 1; 0 is the header
    QString object_;
};

// A number as a message shows it: whole numbers in full, without an exponent.
QString numberText(double number);

// "Stempelprotokoll "NAME" stammt aus einer neueren Programmversion ...": its fields may mean
// something else, so it is refused before any of them is looked at.
[[noreturn]] void refuseFutureVersion(const LogPlace& file, double version);

} // namespace stamplog
