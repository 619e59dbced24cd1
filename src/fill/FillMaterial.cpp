/*
 * Loads a job's starting pictures: every slot path in order into the pieces, then the texture,
 * refusing with FillError any file that yields an empty picture.
 */
#include "FillMaterial.h"

#include "FillError.h"

#include "imageio/PictureLoader.h"

namespace fill {

namespace {

editor::Bitmap loadNonEmpty(const QString& path) {
    editor::Bitmap picture = imageio::loadPicture(path);
    if (picture.empty()) {
        throw FillError(QStringLiteral("Datei \"%1\" enthält kein Bild.").arg(path));
    }
    return picture;
}

} // namespace

FillMaterial loadMaterial(const FillJob& job) {
    FillMaterial material;
    for (const QString& path : job.slotPaths) {
        material.pieces.push_back(loadNonEmpty(path));
    }
    if (job.texturePath.isEmpty()) {
        // Without a texture path the texture is new, of the job's size, filled with the settings'
        // base colour.
        material.texture = editor::Bitmap(job.width, job.height, job.settings.base);
    } else {
        material.texture = loadNonEmpty(job.texturePath);
    }
    return material;
}

} // namespace fill
