#!/usr/bin/env bash
# Renders the icon's themed PNG sizes from its SVG; the 128-pixel one is also the window icon
# built into the program. The PNGs are committed, so building needs no renderer; run this
# (needs rsvg-convert from librsvg2-bin) after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"

id=io.github.tessarium.Tessarium
svg=icons/hicolor/scalable/apps/$id.svg

for size in 32 48 64 128 256; do
    dir=icons/hicolor/${size}x${size}/apps
    mkdir -p "$dir"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$dir/$id.png"
done
