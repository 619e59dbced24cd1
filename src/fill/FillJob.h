#pragma once

#include "editor/FillSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace fill {

inline editor::FillSettings freeFill() {
    editor::FillSettings settings;
    settings.kind = editor::FillKind::Free;
    return settings;
}

// Everything one call of the command line asks for. The defaults are the editor's start state:
// a 256 × 256 texture, "Dunkel", seamless, white base colour.
struct FillJob {
    QString texturePath; // empty: a new texture of `width` × `height` in the base colour
    int width = 256;
    int height = 256;
    QStringList slotPaths;
    editor::FillSettings settings = freeFill();
    editor::StampSettings stamp;
    int steps = 0; // 0: no limit
    std::optional<std::uint64_t> seed;
    int repeat = 1; // more than 1: numbered variants with consecutive seeds
    QString outputPath;
};

} // namespace fill
