#pragma once

#include <cstddef>

namespace platform {

// The most bytes the undo history may hold: TESSARIUM_HISTORY_BUDGET when it is set to a whole
// number of bytes, otherwise a quarter of the machine's physical memory. Any other value is
// reported on standard error, the first time only.
std::size_t historyBudget();

} // namespace platform
