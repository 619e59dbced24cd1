#pragma once

namespace editor {

// How a piece's colour channels stand to its alpha. Straight is the picture's own form, which
// the colour shift, the cut-out and the luminance of Dunkel and Hell work on. Premultiplied is
// the resampler's working form: a piece whose last step is the resampler and that Kopie paints
// keeps it, which spares turning every pixel back.
enum class PieceAlpha {
    Straight,
    Premultiplied,
};

} // namespace editor
