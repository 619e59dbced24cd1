/*
 * Parses the environment value with std::from_chars; otherwise it takes a quarter of physical
 * memory from sysconf, or 1 GiB when sysconf gives no usable count.
 */
#include "HistoryBudget.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kFallback = std::size_t{1} << 30;

std::size_t quarterOfMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return kFallback;
    }
    // Pages are divided first: 4,000,000 pages of 4096 bytes give 1,000,000 × 4096, about 4.1 GB.
    return std::size_t(pages) / 4 * std::size_t(pageSize);
}

} // namespace

std::size_t historyBudget() {
    const char* text = std::getenv("TESSARIUM_HISTORY_BUDGET");
    if (text && *text != '\0') {
        std::size_t bytes = 0;
        const char* end = text + std::strlen(text);
        const auto [at, error] = std::from_chars(text, end, bytes);
        // The whole text must be digits: "512M" stops at M, and a number too large for size_t is
        // out of range, so both fall back.
        if (error == std::errc() && at == end) {
            return bytes;
        }
        // Said once: a value set on purpose and silently ignored would look like it worked.
        static std::string reported;
        // Remembers the last bad text, so a changed value is reported again.
        if (reported != text) {
            reported = text;
            std::fprintf(stderr,
                         "tessarium: TESSARIUM_HISTORY_BUDGET=\"%s\" ist keine Anzahl Bytes; "
                         "es gilt die Vorgabe (ein Viertel des Arbeitsspeichers).\n",
                         text);
        }
    }
    return quarterOfMemory();
}

} // namespace platform
