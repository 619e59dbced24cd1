#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace imageio {

// A libjpeg destination that collects the compressed bytes in memory it owns, so a failure half
// way leaves nothing dangling (libjpeg's own memory destination frees a buffer it has handed out
// when it grows).
class JpegDestination {
public:
    JpegDestination();
    ~JpegDestination();
    JpegDestination(const JpegDestination&) = delete;
    JpegDestination& operator=(const JpegDestination&) = delete;

    // Installs the destination on cinfo; this object must outlive the compression.
    void attach(jpeg_compress_struct& cinfo);

    // The bytes written, once jpeg_finish_compress has run.
    QByteArray bytes() const;

private:
    static void initDestination(j_compress_ptr cinfo);
    static boolean emptyOutputBuffer(j_compress_ptr cinfo);
    static void termDestination(j_compress_ptr cinfo);

    jpeg_destination_mgr manager_{};
    JOCTET* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

} // namespace imageio
