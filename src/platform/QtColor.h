#pragma once

#include "editor/raster/Color.h"

#include <QColor>

namespace platform {

// The editor's 0x00BBGGRR colour as Qt's colour and back: the one place that knows the byte order.
inline QColor toQColor(editor::Color c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

inline editor::Color toEditorColor(const QColor& c) {
    return static_cast<editor::Color>(c.red()) | static_cast<editor::Color>(c.green()) << 8 |
           static_cast<editor::Color>(c.blue()) << 16;
}

} // namespace platform
