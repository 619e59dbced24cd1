#include "ErrorGuard.h"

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

} // namespace

void guarded(Prompts& prompts, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const errors::UserFacingError& e) {
        prompts.error(e.message());
    } catch (const std::bad_alloc&) {
        prompts.error(outOfMemory());
    } catch (const std::length_error&) {
        prompts.error(outOfMemory()); // a size the core cannot even count
    } catch (...) {
        prompts.error(internalError());
    }
}

} // namespace platform
