#!/usr/bin/env bash
# Draws the window icon: a 32 x 32 tile of offset stones in 16 colours, itself seamless.
# Needs ImageMagick. Run from anywhere; writes tessarium.png beside this script.
set -euo pipefail
cd "$(dirname "$0")"

mortar='#3b3128'
stones=('#8c7a63' '#a08a6a' '#7a6f62' '#b09470' '#968571' '#6f6458' '#a5916f')
light='#d8c7a4'
shade='#4f4438'

draw=()
stone=0
# Four rows of 8 pixels; every other row is shifted by half a stone, wrapping at the edge.
for row in 0 1 2 3; do
    top=$((row * 8))
    shift=$(((row % 2) * 8))
    for left in -16 0 16 32; do
        x0=$((left + shift))
        x1=$((x0 + 14))
        y1=$((top + 6))
        fill=${stones[$((stone % ${#stones[@]}))]}
        stone=$((stone + 3))
        draw+=(-fill "$fill" -draw "rectangle $x0,$top $x1,$y1")
        draw+=(-fill "$light" -draw "line $x0,$top $((x1 - 1)),$top")
        draw+=(-fill "$light" -draw "line $x0,$top $x0,$((y1 - 1))")
        draw+=(-fill "$shade" -draw "line $((x0 + 1)),$y1 $x1,$y1")
        draw+=(-fill "$shade" -draw "line $x1,$((top + 1)) $x1,$y1")
    done
done

convert -size 32x32 "xc:$mortar" "${draw[@]}" -colors 16 \
    -strip -define png:exclude-chunks=date,time PNG8:tessarium.png
