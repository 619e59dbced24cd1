#pragma once

#include "editor/fill/FillSettings.h"
#include "editor/raster/Color.h"
#include "editor/stamps/StampReplay.h"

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

// A replay of a stamp log onto the job's slots instead of a fill: onto the job's texture, or a
// new one of the log's size in `base` (by default the map's empty area).
struct ReplayJob {
    QString logPath;
    editor::ReplayMap map;
    std::optional<editor::Color> base;
};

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
    int repeat = 1;  // more than 1: numbered variants with consecutive seeds
    int threads = 1; // shared by the variants; any number gives the same files
    QString outputPath;
    QString logPath; // empty: no stamp log is written
    std::optional<ReplayJob> replay;
};

} // namespace fill
