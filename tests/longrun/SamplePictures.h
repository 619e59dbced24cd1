#pragma once

#include "editor/raster/Bitmap.h"

#include <QString>

#include <random>
#include <vector>

struct SampleFile {
    QString path;
    editor::Bitmap picture; // what a load of the file gives
};

// Small pictures written into a folder for the loads of the long run, from flat colours of
// one palette so that fills find free area and the blend modes have something to compare; and
// paths whose load must fail.
class SamplePictures {
public:
    SamplePictures(const QString& folder, std::mt19937_64& random);

    const std::vector<SampleFile>& files() const { return files_; }
    // A damaged file, an unknown extension and a missing file.
    const std::vector<QString>& failing() const { return failing_; }
    static const std::vector<editor::Color>& palette();

private:
    void add(const QString& path, const editor::Bitmap& picture);

    QString folder_;
    std::vector<SampleFile> files_;
    std::vector<QString> failing_;
};
