#pragma once

#include <QPoint>
#include <Qt>

namespace editor {
class TextureSession;
} // namespace editor

class SettingsBinder;
class TextureViewport;

// The pointer on the texture: left and middle buttons drag the piece and drop it in place, the
// middle button pans a view with more to show, the right button picks the base colour. Points
// arrive in the view's coordinates and are read through its zoom, pan and wrap-around.
class TextureGesture {
public:
    TextureGesture(editor::TextureSession& session, TextureViewport& viewport,
                   SettingsBinder& settings);

    void press(Qt::MouseButton button, QPoint at);
    void drag(QPoint at);
    void release(Qt::MouseButton button, QPoint at);

private:
    editor::TextureSession& session_;
    TextureViewport& viewport_;
    SettingsBinder& settings_;
    bool panning_ = false;
    QPoint panFrom_;
};
