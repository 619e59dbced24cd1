/*
 * Checks that systemReason turns each errno value a user is likely to meet into fixed German text
 * and any other into its number.
 */
#include "imageio/files/SystemReason.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The causes a user can meet read in German; any other shows its code, never the system's
// English.
TEST(SystemReason, IsGermanOrTheCode) {
    // Each pair is an errno value and the exact text expected; EPROTO stands for a cause without
    // its own text, shown as its number.
    const std::pair<int, const char*> cases[] = {
        {ENOENT, "Datei oder Ordner nicht gefunden"},
        {EACCES, "Zugriff verweigert"},
        {EPERM, "Vorgang nicht erlaubt"},
        {EISDIR, "Ist ein Ordner"},
        {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
        {ENOSPC, "Kein Platz mehr auf dem Datenträger"},
        {EDQUOT, "Speicherkontingent überschritten"},
        {EROFS, "Datenträger ist schreibgeschützt"},
        {EFBIG, "Datei ist zu groß"},
        {ENAMETOOLONG, "Dateiname ist zu lang"},
        {ELOOP, "Zu viele Verweise (symbolische Links) im Pfad"},
        {EIO, "Ein-/Ausgabefehler"},
        {EMFILE, "Zu viele offene Dateien"},
        {EPROTO, "Systemfehler 71"},
    };
    for (const auto& [code, text] : cases) {
        // Streaming code after the comparison puts the errno number into the failure message, so a
        // wrong entry names the case.
        EXPECT_EQ(imageio::systemReason(code).toStdString(), text) << code;
    }
}

} // namespace
