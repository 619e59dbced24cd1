#pragma once

#include "editor/raster/Color.h"

#include <QColor>

namespace platform {

// The editor's colour as Qt's colour and back.
inline QColor toQColor(editor::Rgb c) {
    return QColor(c.red(), c.green(), c.blue());
}

inline editor::Rgb toEditorColor(const QColor& c) {
    return editor::rgb(c.red(), c.green(), c.blue());
}

} // namespace platform
