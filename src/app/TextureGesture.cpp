#include "TextureGesture.h"

#include "SettingsBinder.h"
#include "TextureViewport.h"

#include "editor/session/TextureSession.h"

TextureGesture::TextureGesture(editor::TextureSession& session, TextureViewport& viewport,
                               SettingsBinder& settings)
    : session_(session), viewport_(viewport), settings_(settings) {}

void TextureGesture::press(Qt::MouseButton button, QPoint at) {
    const editor::Point p = viewport_.texturePointAt(at);
    if (button == Qt::RightButton) {
        // During a drag the pointer may be off the texture, where there is no colour to pick.
        if (viewport_.onTexture(p)) {
            settings_.applyBaseColor(session_.texture().pixel(p.x, p.y));
        }
        return;
    }
    // The middle button pans a view that has more to show; otherwise it drags the piece.
    if (button == Qt::MiddleButton && !viewport_.pieceLifted() && viewport_.pannable()) {
        panning_ = true;
        panFrom_ = at;
        return;
    }
    viewport_.liftPiece(at);
}

void TextureGesture::drag(QPoint at) {
    if (panning_) {
        const QPoint by = panFrom_ - at;
        panFrom_ = at;
        viewport_.panBy(by.x(), by.y());
        return;
    }
    if (viewport_.pieceLifted()) {
        viewport_.movePiece(at);
    }
}

// Any button's release ends a drag. A double click is two presses and releases, so it places
// twice. In the wrapped view every point is on the texture.
void TextureGesture::release(Qt::MouseButton button, QPoint at) {
    if (panning_ && button == Qt::MiddleButton) {
        panning_ = false;
        return;
    }
    if (!viewport_.pieceLifted()) {
        return;
    }
    viewport_.dropPiece();
    const editor::Point p = viewport_.texturePointAt(at);
    if (viewport_.onTexture(p)) {
        session_.placePiece(p);
        session_.recordSnapshot();
    }
}
