#pragma once

#include <cstddef>

namespace platform {

// The most bytes the undo history may hold: TESSARIUM_HISTORY_BUDGET when it is set to a whole
// number of bytes, otherwise a quarter of the machine's physical memory.
std::size_t historyBudget();

} // namespace platform
