/*
 * The throttle's static timer is shared by every caller; its first call dispatches at once, before
 * the timer is valid.
 */
#include "Dispatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {

void processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void processPendingEventsNowAndThen() {
    static QElapsedTimer sinceLast;
    if (!sinceLast.isValid() || sinceLast.elapsed() >= 1) {
        processPendingEvents();
        sinceLast.start();
    }
}

} // namespace platform
