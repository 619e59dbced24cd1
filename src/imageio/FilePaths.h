#pragma once

#include <QByteArray>
#include <QString>

namespace imageio {

// The folder the file dialogs remember for a chosen file: its folder part without the final
// separator, and "/" for a file in the root (an empty text would read as "no folder").
QString rememberedFolder(const QString& filePath);

// The name part of a path: everything after the last separator.
QString fileNamePart(const QString& path);

// A file name from the system, as text. A byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC80 … U+DCFF, so localPath() gives back exactly the bytes the system gave: a name
// written in another encoding still opens.
QString pathFromLocal(const QByteArray& bytes);

// The bytes to hand the system for a path made by pathFromLocal() (or typed as text).
QByteArray localPath(const QString& path);

// Whether anything (a file, a folder, a link, even a dangling one) has this name.
bool pathExists(const QString& path);

} // namespace imageio
