/*
 * Turns an errno value into German text by a linear search of a fixed table; a code not in the
 * table falls back to a text with the number.
 */
#include "SystemReason.h"

#include <array>
#include <cerrno>

namespace imageio {

namespace {

struct Reason {
    int code;
    const char* text;
};

// Nineteen entries; the search stops at the first match, so an entry listed twice would keep its
// first text.
constexpr std::array kReasons{
    Reason{ENOENT, "Datei oder Ordner nicht gefunden"},
    Reason{EACCES, "Zugriff verweigert"},
    Reason{EPERM, "Vorgang nicht erlaubt"},
    Reason{EISDIR, "Ist ein Ordner"},
    Reason{ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
    Reason{ENOSPC, "Kein Platz mehr auf dem Datenträger"},
    Reason{EDQUOT, "Speicherkontingent überschritten"},
    Reason{EROFS, "Datenträger ist schreibgeschützt"},
    Reason{EFBIG, "Datei ist zu groß"},
    Reason{ENAMETOOLONG, "Dateiname ist zu lang"},
    Reason{ELOOP, "Zu viele Verweise (symbolische Links) im Pfad"},
    Reason{EIO, "Ein-/Ausgabefehler"},
    Reason{EMFILE, "Zu viele offene Dateien"},
    Reason{ENFILE, "Zu viele offene Dateien im System"},
    Reason{EEXIST, "Datei existiert bereits"},
    Reason{EBUSY, "Gerät oder Datei ist belegt"},
    Reason{ETXTBSY, "Datei ist in Benutzung"},
    Reason{ENXIO, "Gerät nicht vorhanden"},
    Reason{ENOMEM, "Nicht genügend Arbeitsspeicher"},
};

} // namespace

QString systemReason(int errorCode) {
    for (const Reason& reason : kReasons) {
        if (reason.code == errorCode) {
            // The texts contain umlauts in UTF-8 literals, hence fromUtf8.
            return QString::fromUtf8(reason.text);
        }
    }
    // Example: a code missing from the table, such as EINTR, yields "Systemfehler" followed by its
    // number.
    return QStringLiteral("Systemfehler %1").arg(errorCode);
}

} // namespace imageio
