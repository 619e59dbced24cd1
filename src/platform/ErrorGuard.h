#pragma once

#include "Prompts.h"

#include <functional>

namespace platform {

// Runs one event's handler; a failure ends it and is shown to the user in a message box.
void guarded(Prompts& prompts, const std::function<void()>& handler);

} // namespace platform
