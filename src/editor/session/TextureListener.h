#pragma once

#include "editor/raster/Bitmap.h"

namespace editor {

// What a texture model tells its front end: the window repaints what changed, the command-line
// tool listens to nothing.
class TextureListener {
public:
    // Pixels inside `area` changed; the size did not.
    virtual void textureChanged(const Rect& area) = 0;
    // The texture may have a new size and all new pixels (resize, undo, redo, a load).
    virtual void textureReplaced() = 0;
    // The piece was replaced outside a fill (a fill re-orients it at every pass silently).
    virtual void pieceChanged() = 0;
    virtual void slotChanged(int slot) = 0;

protected:
    ~TextureListener() = default;
};

} // namespace editor
