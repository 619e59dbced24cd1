#include "Dispatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {

void processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void processMessagesNowAndThen() {
    static QElapsedTimer sinceLast;
    if (!sinceLast.isValid() || sinceLast.elapsed() >= 1) {
        processMessages();
        sinceLast.start();
    }
}

} // namespace platform
