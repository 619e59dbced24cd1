#pragma once

#include "editor/history/UndoRing.h"
#include "editor/session/TextureSession.h"

#include <memory>

// A session of the given size with the window's history of 100 steps and its first snapshot,
// as a texture stands once the window has opened.
inline editor::TextureSession withHistory(int width, int height) {
    editor::TextureSession session;
    session.resize({width, height});
    session.keepHistory(std::make_unique<editor::UndoRing>(100));
    session.recordSnapshot();
    return session;
}
