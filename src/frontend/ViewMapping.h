#pragma once

#include "editor/raster/Geometry.h"

namespace editor {

// How the texture is shown: zoom step z gives 2^z screen pixels per texture pixel (from -4,
// 1/16, to 4, 16 times); the view's top-left corner sits `pan` screen pixels into the shown
// texture; with wrap, the shown texture repeats in both directions around its own position.
struct View {
    static constexpr int kMinZoom = -4;
    static constexpr int kMaxZoom = 4;

    int zoom = 0;
    int panX = 0;
    int panY = 0;
    bool wrap = false;
    friend bool operator==(const View&, const View&) = default;
};

// Screen pixels a texture length takes at a zoom step. Below 100 % a partial block still shows
// as one pixel, so the last one averages what there is.
inline int shownLength(int length, int zoom) {
    if (zoom >= 0) {
        return length << zoom;
    }
    const int block = 1 << -zoom;
    return (length + block - 1) / block;
}

// The texture coordinate under a view coordinate; without wrap it may lie outside 0 .. length-1.
// Below 100 % it is the first texture pixel of the block the screen pixel shows.
inline int textureCoordinate(int viewCoordinate, int pan, int zoom, int length, bool wrap) {
    int shown = viewCoordinate + pan;
    if (wrap && length > 0) {
        shown = floorMod(shown, shownLength(length, zoom));
    }
    return zoom >= 0 ? shown >> zoom : shown * (1 << -zoom);
}

// The view coordinate where a texture coordinate's pixel begins (the first repeat when wrapped).
inline int viewCoordinate(int textureCoordinate, int pan, int zoom) {
    const int shown =
        zoom >= 0 ? textureCoordinate * (1 << zoom)
                  : (textureCoordinate - floorMod(textureCoordinate, 1 << -zoom)) / (1 << -zoom);
    return shown - pan;
}

inline Point texturePoint(const View& view, Point at, int width, int height) {
    return {textureCoordinate(at.x, view.panX, view.zoom, width, view.wrap),
            textureCoordinate(at.y, view.panY, view.zoom, height, view.wrap)};
}

} // namespace editor
