#!/usr/bin/env bash
# The layer check passes on the project's tree and refuses each planted fault in a copy of it.
# Usage: check-layers-test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
check=$source_dir/tools/check-layers.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

if ! output=$("$check" "$source_dir" 2>&1); then
    fail "the project's own tree is refused: $output"
fi

# Every row plants one fault into a copy of the tree: the file below src/, the line added to it
# and what the refusal must say. The check reports every fault, so one run sees them all.
rows=(
    editor/raster/Bitmap.h '#include "editor/session/TextureSession.h"'
        'from editor/session, which editor/raster does not link'
    editor/paint/Blend.cpp '#include "editor/history/UndoRing.h"'
        'from editor/history, which editor/paint does not link'
    editor/fill/Coverage.cpp '#include "editor/session/Slot.h"'
        'from editor/session, which editor/fill does not link'
    editor/session/TextureSession.cpp '#include "imageio/facade/Alpha.h"'
        'from imageio/facade, which editor/session does not link'
    editor/paint/Roll.cpp '#include <QImage>'
        'includes <QImage>, which is not the standard library'
    frontend/EditorText.cpp '#include <QString>'
        'includes <QString>, which is not the standard library'
    imageio/files/SaveTarget.cpp '#include "imageio/facade/PictureSaver.h"'
        'from imageio/facade, which imageio/files does not link'
    imageio/png/PngDecoder.cpp '#include "imageio/jpeg/JpegDecoder.h"'
        'from imageio/jpeg, which imageio/png does not link'
    help/RichText.cpp '#include "imageio/png/PngDecoder.h"'
        'from imageio/png, which help does not link'
    stamplog/LogPlace.cpp '#include "platform/Clipboard.h"'
        'from platform, which stamplog does not link'
    platform/Dialogs.cpp '#include "widgets/BevelPanel.h"'
        'from widgets, which platform does not link'
    fill/Replay.cpp '#include "app/MainWindow.h"'
        'from app, which fill does not link'
    app/main.cpp '#include "imageio/PictureLoader.h"'
        'includes "imageio/PictureLoader.h", which no library of the layer table owns'
    editor/paint/Roll.cpp '#include "Bitmap.h"'
        'includes "Bitmap.h", which is not in its own folder'
    editor/Stray.h '#pragma once'
        'src/editor holds code that no library of the layer table owns'
)
cp -r "$source_dir/src" "$scratch/"
for ((i = 0; i < ${#rows[@]}; i += 3)); do
    mkdir -p "$(dirname "$scratch/src/${rows[i]}")"
    echo "${rows[i + 1]}" >>"$scratch/src/${rows[i]}"
done
if output=$("$check" "$scratch" 2>&1); then
    fail "the planted faults passed"
fi
for ((i = 0; i < ${#rows[@]}; i += 3)); do
    [[ $output == *"${rows[i + 2]}"* ]] ||
        fail "${rows[i]} with '${rows[i + 1]}' was not refused as '${rows[i + 2]}'"
done

exit $((failures > 0))
