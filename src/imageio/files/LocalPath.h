#pragma once

#include <QByteArray>
#include <QString>

namespace imageio {

// A file name from the system, as text. A byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC80 … U+DCFF, so localPath() gives back exactly the bytes the system gave: a name
// written in another encoding still opens.
QString pathFromLocal(const QByteArray& bytes);

// The bytes to hand the system for a path made by pathFromLocal() (or typed as text).
QByteArray localPath(const QString& path);

// Whether anything (a file, a folder, a link, even a dangling one) has this name.
bool pathExists(const QString& path);

} // namespace imageio
