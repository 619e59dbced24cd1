#include "LibraryChatter.h"

#include <tiffio.h>

namespace imageio {

void silenceLibraryChatter() {
    // Qt's TIFF reader leaves libtiff's handlers, which print, in place; its failures still
    // reach the reader, which reports them in German.
    static const bool silenced = [] {
        TIFFSetWarningHandler(nullptr);
        TIFFSetErrorHandler(nullptr);
        return true;
    }();
    (void)silenced;
}

} // namespace imageio
