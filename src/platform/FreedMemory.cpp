/*
 * Calls glibc's malloc_trim(0); with other C libraries it does nothing.
 */
#include "FreedMemory.h"

#include <malloc.h>

namespace platform {

void returnFreedMemory() noexcept {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
