#pragma once

#include <QFile>

namespace imageio {

// Opens the file for reading, refusing anything but a regular file without ever blocking: a FIFO
// would wait for a writer, a device may never end. Throws errors::UserFacingError "Datei %1 kann
// nicht geöffnet werden. %2" with the path and the reason.
void openRegularFile(QFile& file);

} // namespace imageio
