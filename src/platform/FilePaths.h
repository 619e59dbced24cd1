#pragma once

#include <QString>

namespace platform {

// The folder the file dialogs remember for a chosen file: its folder part without the final
// separator, and "/" for a file in the root (an empty text would read as "no folder").
QString rememberedFolder(const QString& filePath);

// The name part of a path: everything after the last separator.
QString fileNamePart(const QString& path);

} // namespace platform
