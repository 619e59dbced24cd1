#!/usr/bin/env bash
# Fails when a library includes a layer it does not link. The pixel core (src/editor) includes
# only itself and the standard library; each other layer names the layers below it.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A allowed=(
    [editor]=""
    [errors]=""
    [imageio]="errors editor"
    [help]="imageio errors editor"
    [platform]="imageio errors editor"
    [widgets]="platform imageio errors editor"
    [app]="widgets help platform stamplog imageio errors editor"
    [fill]="stamplog imageio errors editor"
    [stamplog]="imageio errors editor"
)
# Compiler intrinsics, which the core's vector loops use, count as part of the toolchain.
core_system_headers='^(immintrin\.h|[a-z_]+)$'

status=0
report() {
    echo "layering: $1" >&2
    status=1
}

for layer in "${!allowed[@]}"; do
    while IFS=: read -r file line text; do
        [[ $text =~ include[[:space:]]*([\"<])([^\">]+) ]] || continue
        header=${BASH_REMATCH[2]}
        if [[ ${BASH_REMATCH[1]} == "<" ]]; then
            if [[ $layer == editor && ! $header =~ $core_system_headers ]]; then
                report "$file:$line includes <$header>, which is not the standard library"
            fi
            continue
        fi
        case $header in
        */*)
            target=${header%%/*}
            if [[ $target != "$layer" && " ${allowed[$layer]} " != *" $target "* ]]; then
                report "$file:$line includes \"$header\" from a layer $layer does not link"
            fi
            ;;
        *)
            [[ -e $(dirname "$file")/$header ]] ||
                report "$file:$line includes \"$header\", which is not in its own folder"
            ;;
        esac
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "src/$layer" --include='*.h' --include='*.cpp')
done
exit $status
