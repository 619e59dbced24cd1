#pragma once

#include "Prompts.h"

#include <functional>

namespace platform {

// Runs one event's handler; a failure ends it and is shown to the user in a message box, in
// German: the platform's own text, or a fixed one for anything the core throws.
void guarded(Prompts& prompts, const std::function<void()>& handler);

} // namespace platform
