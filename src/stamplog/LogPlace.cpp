/*
 * Builds the German messages for refusals in a stamp log and throws them as
 * errors::UserFacingError. A place carries the file name, the entry number and the dotted path of
 * nested objects, and each refuse method uses the parts it needs.
 */
#include "LogPlace.h"

#include "StampLogFormat.h"

#include "errors/UserFacingError.h"

#include <QLocale>

#include <cmath>

#include <utility>

namespace stamplog {

LogPlace::LogPlace(QString fileName, int entry, QString object)
    : fileName_(std::move(fileName)), entry_(entry), object_(std::move(object)) {}

LogPlace LogPlace::inside(const QString& field) const {
    // Nesting joins names with dots: inside("cutout") followed by refuseField("key") names
    // "cutout.key".
    return LogPlace(fileName_, entry_, object_.isEmpty() ? field : object_ + u'.' + field);
}

QString LogPlace::where() const {
    return entry_ == 0 ? QStringLiteral("Kopf") : QStringLiteral("Eintrag %1").arg(entry_);
}

void LogPlace::refuseField(const QString& field, const QString& reason) const {
    const QString name = object_.isEmpty() ? field : object_ + u'.' + field;
    throw errors::UserFacingError(QStringLiteral("Stempelprotokoll \"%1\", %2, Feld \"%3\": %4.")
                                      .arg(fileName_, where(), name, reason));
}

void LogPlace::refuseHere(const QString& reason) const {
    throw errors::UserFacingError(
        QStringLiteral("Stempelprotokoll \"%1\", %2: %3.").arg(fileName_, where(), reason));
}

void LogPlace::refuseFile(const QString& reason) const {
    throw errors::UserFacingError(
        QStringLiteral("Stempelprotokoll \"%1\" %2.").arg(fileName_, reason));
}

QString numberText(double number) {
    // Whole numbers below 1e18 in size go through qint64, a range the cast can hold, so 3.0 prints
    // as "3"; anything else, such as 2.5, takes the shortest form that reads back the same.
    if (number == std::floor(number) && std::abs(number) < 1e18) {
        return QString::number(static_cast<qint64>(number));
    }
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

void refuseFutureVersion(const LogPlace& file, double version) {
    file.refuseFile(QStringLiteral("stammt aus einer neueren Programmversion (Format %1, "
                                   "gelesen wird bis Format %2)")
                        .arg(numberText(version))
                        .arg(kFormatVersion));
}

} // namespace stamplog
