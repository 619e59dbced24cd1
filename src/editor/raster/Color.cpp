/*
 * Prints colours and pixels as zero-padded uppercase hex calls.
 */
#include "Color.h"

#include <iomanip>
#include <ostream>

namespace editor {

namespace {

std::ostream& hexCall(std::ostream& out, const char* name, std::uint32_t value, int digits) {
    // The stream's flags and fill are restored afterwards, so the hex, uppercase and padding
    // settings don't leak into later output.
    const std::ios_base::fmtflags kept = out.flags();
    const char fill = out.fill('0');
    out << name << "(0x" << std::uppercase << std::hex << std::setw(digits) << value << ')';
    out.fill(fill);
    out.flags(kept);
    return out;
}

} // namespace

std::ostream& operator<<(std::ostream& out, Rgb c) {
    return hexCall(out, "rgb", toHex(c), 6);
}

std::ostream& operator<<(std::ostream& out, Argb p) {
    return hexCall(out, "argb", p.word, 8);
}

} // namespace editor
