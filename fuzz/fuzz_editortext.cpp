// The two inline editors' text: the step count and the texture size as typed.
#include "editor/raster/SizeLimit.h"
#include "frontend/EditorText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    editor::parseIntOr(text, 0);
    const editor::SizeDecision decision = editor::parseSizeEntry(text);
    if (decision.verdict == editor::SizeVerdict::Apply &&
        (decision.size.width < 1 || decision.size.height < 1 ||
         !editor::sizeWithinLimit(decision.size.width, decision.size.height))) {
        std::abort(); // an accepted size must be one the editor can hold
    }
    return 0;
}
