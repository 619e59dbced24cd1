/*
 * Asks the kernel through madvise to back a large buffer with huge pages, limited to the whole
 * pages inside it. Where MADV_HUGEPAGE is not defined, both functions do nothing.
 */
#include "HugePages.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace imageio {

namespace {

// Below this the faults cost little, and each hint may split the heap's mapping in two.
constexpr std::size_t kWorthAHint = std::size_t{4} << 20;

} // namespace

void preferHugePages(void* memory, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    if (bytes < kWorthAHint) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(memory);
    // Begin is rounded up and the end rounded down: with 4096-byte pages, a buffer at 0x1010 is
    // hinted from 0x2000. The madvise result is ignored.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + bytes) / page * page;
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)memory;
    (void)bytes;
#endif
}

void preferHugePages(editor::Bitmap& picture) {
    // Takes the pointer from rows(0, height) as the start of one block of width * height pixels.
    preferHugePages(picture.rows(0, picture.height()), std::size_t(picture.width()) *
                                                           std::size_t(picture.height()) *
                                                           sizeof(editor::Bitmap::Pixel));
}

} // namespace imageio
