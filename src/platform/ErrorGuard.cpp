/*
 * Turns every exception out of a handler into a German message box, so none leaves guarded().
 * UserFacingError shows its own text, bad_alloc and length_error the memory text, ResultTooLarge
 * the size-limit text, and anything else the internal-error text.
 */
#include "ErrorGuard.h"

#include "editor/paint/Resample.h"
#include "editor/raster/SizeLimit.h"
#include "errors/UserFacingError.h"

#include <new>
#include <stdexcept>

namespace platform {

namespace {

QString outOfMemory() {
    return QStringLiteral("Nicht genügend Arbeitsspeicher.");
}

// The core's own texts are English notes for developers, never the user's words.
QString internalError() {
    return QStringLiteral("Der Schritt wurde wegen eines internen Fehlers abgebrochen.");
}

QString tooLargeStamp() {
    return QStringLiteral("Das gedrehte oder vergrößerte Stück wäre größer als erlaubt "
                          "(höchstens %1 Pixel je Seite und %2 Megapixel).")
        .arg(editor::kMaxSide)
        .arg(editor::kMaxPixels / (1024 * 1024));
}

} // namespace

void guarded(Prompts& prompts, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const errors::UserFacingError& e) {
        prompts.error(e.message());
    } catch (const std::bad_alloc&) {
        prompts.error(outOfMemory());
    } catch (const editor::ResultTooLarge&) {
        prompts.error(tooLargeStamp());
    } catch (const std::length_error&) {
        prompts.error(outOfMemory()); // a size the core cannot even count
    } catch (...) {
        prompts.error(internalError());
    }
}

} // namespace platform
