/*
 * Implements the callbacks that libjpeg calls to pull compressed bytes. Each refill reads up to 64
 * KiB from the device into the object's buffer. A skip uses up what is buffered before it refills.
 * The callbacks are static and find their object through cinfo->client_data, which attach sets
 * together with cinfo->src, so attach must run before decompression starts.
 */
#include "JpegSource.h"

#include <cstddef>

#include <jerror.h>

namespace imageio {

namespace {

JpegSource& sourceOf(j_decompress_ptr cinfo) {
    return *static_cast<JpegSource*>(cinfo->client_data);
}

} // namespace

JpegSource::JpegSource(QIODevice& device) : device_(device) {
    manager_.init_source = initSource;
    manager_.fill_input_buffer = fillInputBuffer;
    manager_.skip_input_data = skipInputData;
    manager_.resync_to_restart = jpeg_resync_to_restart;
    manager_.term_source = termSource;
}

void JpegSource::attach(jpeg_decompress_struct& cinfo) {
    cinfo.client_data = this;
    cinfo.src = &manager_;
}

void JpegSource::initSource(j_decompress_ptr) {}

void JpegSource::termSource(j_decompress_ptr) {}

boolean JpegSource::fillInputBuffer(j_decompress_ptr cinfo) {
    JpegSource& self = sourceOf(cinfo);
    qint64 count = self.device_.read(reinterpret_cast<char*>(self.buffer_.data()),
                                     static_cast<qint64>(self.buffer_.size()));
    // Both an error and a read of zero end the data. The two bytes FF D9 make libjpeg see an
    // end-of-image marker rather than an empty buffer, and TRUE keeps it from suspending.
    if (count <= 0) {
        WARNMS(cinfo, JWRN_JPEG_EOF);
        self.buffer_[0] = 0xFF;
        self.buffer_[1] = JPEG_EOI;
        count = 2;
    }
    self.manager_.next_input_byte = self.buffer_.data();
    self.manager_.bytes_in_buffer = static_cast<std::size_t>(count);
    return TRUE;
}

void JpegSource::skipInputData(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr& manager = sourceOf(cinfo).manager_;
    // A skip longer than the buffer refills it. Past the end, each refill yields only the two
    // marker bytes, so count still shrinks by two each time and the loop ends.
    while (count > static_cast<long>(manager.bytes_in_buffer)) {
        count -= static_cast<long>(manager.bytes_in_buffer);
        fillInputBuffer(cinfo);
    }
    if (count > 0) {
        manager.next_input_byte += count;
        manager.bytes_in_buffer -= static_cast<std::size_t>(count);
    }
}

} // namespace imageio
