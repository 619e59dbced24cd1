#pragma once

#include <QIODevice>

#include <array>
#include <cstdio>

#include <jpeglib.h>

namespace imageio {

// A libjpeg data source that streams from a QIODevice, so a file is never read whole. At the end
// of the data it feeds an end-of-image marker and a warning, as libjpeg's own file source does,
// which lets a picture truncated in its image data decode with grey fill.
class JpegSource {
public:
    explicit JpegSource(QIODevice& device);
    JpegSource(const JpegSource&) = delete;
    JpegSource& operator=(const JpegSource&) = delete;

    // Installs the source on cinfo; this object must outlive the decompression.
    void attach(jpeg_decompress_struct& cinfo);

private:
    static void initSource(j_decompress_ptr cinfo);
    static boolean fillInputBuffer(j_decompress_ptr cinfo);
    static void skipInputData(j_decompress_ptr cinfo, long count);
    static void termSource(j_decompress_ptr cinfo);

    jpeg_source_mgr manager_{};
    QIODevice& device_;
    std::array<JOCTET, 65536> buffer_{};
};

} // namespace imageio
