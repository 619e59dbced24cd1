#!/usr/bin/env bash
# Fails when a library includes a library it does not link, or a folder under src/ holds code
# that no library of the table below owns. Each library is named by its folder below src/ and
# names the libraries below it; the pixel core (editor/...) and the front-end logic (frontend)
# include nothing but themselves and the standard library.
# Usage: check-layers.sh [ROOT], ROOT being the tree that holds src/ (default: this project).
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

core="editor/raster"
paint="editor/paint $core"
history="editor/history $paint"
stamps="editor/stamps $paint"
fill="editor/fill $history $stamps"
session="editor/session $fill"
files="imageio/files errors"
common="imageio/common errors $core"
codecs="imageio/png imageio/jpeg imageio/bmp imageio/gifico imageio/qt $common $files"
imageio="imageio/facade $codecs"
declare -A allowed=(
    [editor/raster]=""
    [editor/paint]="$core"
    [editor/history]="$paint"
    [editor/stamps]="$paint"
    [editor/fill]="$history $stamps"
    [editor/session]="$fill"
    [frontend]="$core"
    [errors]=""
    [imageio/files]="errors"
    [imageio/common]="errors $core"
    [imageio/png]="$common $files"
    [imageio/jpeg]="$common $files"
    [imageio/bmp]="$files $core"
    [imageio/gifico]="$common"
    [imageio/qt]="imageio/bmp imageio/gifico $common"
    [imageio/facade]="$codecs"
    [help]="$files"
    [stamplog]="frontend $files $fill"
    [platform]="$imageio $paint"
    [widgets]="platform frontend $imageio $paint"
    [app]="widgets help platform stamplog frontend $imageio $session"
    [fill]="stamplog frontend $imageio $session"
)
# Compiler intrinsics, which the core's vector loops use, count as part of the toolchain.
core_system_headers='^(immintrin\.h|[a-z_]+)$'

status=0
report() {
    echo "layering: $1" >&2
    status=1
}

sources() {
    find "$1" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \)
}

while IFS= read -r folder; do
    layer=${folder#src/}
    [[ -v allowed[$layer] ]] || report "$folder holds code that no library of the layer table owns"
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -printf '%h\n' | sort -u)

for layer in "${!allowed[@]}"; do
    [[ -d src/$layer ]] || continue
    qt_free=false
    [[ $layer == editor/* || $layer == frontend ]] && qt_free=true
    while IFS=: read -r file line text; do
        [[ $text =~ include[[:space:]]*([\"<])([^\">]+) ]] || continue
        header=${BASH_REMATCH[2]}
        if [[ ${BASH_REMATCH[1]} == "<" ]]; then
            if $qt_free && [[ ! $header =~ $core_system_headers ]]; then
                report "$file:$line includes <$header>, which is not the standard library"
            fi
            continue
        fi
        case $header in
        */*)
            target=${header%/*}
            if [[ ! -v allowed[$target] ]]; then
                report "$file:$line includes \"$header\", which no library of the layer table owns"
            elif [[ $target != "$layer" && " ${allowed[$layer]} " != *" $target "* ]]; then
                report "$file:$line includes \"$header\" from $target, which $layer does not link"
            fi
            ;;
        *)
            [[ -e $(dirname "$file")/$header ]] ||
                report "$file:$line includes \"$header\", which is not in its own folder"
            ;;
        esac
    done < <(sources "src/$layer" | xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include' /dev/null)
done
exit $status
