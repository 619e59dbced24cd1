#pragma once

namespace platform {

// Lets the platform dispatch every pending event once.
void processPendingEvents();

// For loops that hand control back on every step: dispatches as processPendingEvents does, but at
// most once a millisecond, so the loop is not held back by asking an empty queue. Input then
// waits at most that long, which no user notices.
void processPendingEventsNowAndThen();

} // namespace platform
