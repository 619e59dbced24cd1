#pragma once

#include "imageio/files/FileSink.h"

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace imageio {

// A libjpeg destination that streams the compressed bytes into the file a chunk at a time:
// libjpeg writes straight into the sink's buffer, which is written out whenever it is full, so
// the file is neither gathered in growing memory nor copied. A write that fails ends the
// compression through libjpeg's error exit; the sink keeps the failure.
class JpegDestination {
public:
    explicit JpegDestination(FileSink& sink);
    JpegDestination(const JpegDestination&) = delete;
    JpegDestination& operator=(const JpegDestination&) = delete;

    // Installs the destination on cinfo; this object must outlive the compression.
    void attach(jpeg_compress_struct& cinfo);

private:
    static void initDestination(j_compress_ptr cinfo);
    static boolean emptyOutputBuffer(j_compress_ptr cinfo);
    static void termDestination(j_compress_ptr cinfo);
    void handOut(j_compress_ptr cinfo);

    jpeg_destination_mgr manager_{};
    FileSink& sink_;
};

} // namespace imageio
