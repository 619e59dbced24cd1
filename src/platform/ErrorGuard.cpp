#include "ErrorGuard.h"

#include "imageio/PlatformError.h"

#include <new>

namespace platform {

void guarded(Prompts& prompts, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const imageio::PlatformError& e) {
        prompts.error(e.message());
    } catch (const std::bad_alloc&) {
        prompts.error(QStringLiteral("Nicht genügend Arbeitsspeicher."));
    } catch (const std::exception& e) {
        prompts.error(QString::fromUtf8(e.what()));
    }
}

} // namespace platform
