#include "JpegDestination.h"

#include <jerror.h>

namespace imageio {

namespace {

// Small enough that the same few pages of the sink's buffer take every chunk, large enough
// that a write call per chunk costs nothing.
constexpr std::size_t kChunk = std::size_t{1} << 18;

JpegDestination& destinationOf(j_compress_ptr cinfo) {
    return *static_cast<JpegDestination*>(cinfo->client_data);
}

} // namespace

JpegDestination::JpegDestination(FileSink& sink) : sink_(sink) {
    manager_.init_destination = initDestination;
    manager_.empty_output_buffer = emptyOutputBuffer;
    manager_.term_destination = termDestination;
}

void JpegDestination::attach(jpeg_compress_struct& cinfo) {
    cinfo.client_data = this;
    cinfo.dest = &manager_;
}

void JpegDestination::handOut(j_compress_ptr cinfo) {
    char* room = sink_.room(kChunk);
    if (room == nullptr) {
        ERREXIT(cinfo, JERR_FILE_WRITE);
    }
    manager_.next_output_byte = reinterpret_cast<JOCTET*>(room);
    manager_.free_in_buffer = kChunk;
}

void JpegDestination::initDestination(j_compress_ptr cinfo) {
    destinationOf(cinfo).handOut(cinfo);
}

// Called when the chunk is full, whatever next_output_byte says: all of it goes to the file.
boolean JpegDestination::emptyOutputBuffer(j_compress_ptr cinfo) {
    JpegDestination& self = destinationOf(cinfo);
    self.sink_.commit(kChunk);
    if (!self.sink_.flush()) {
        ERREXIT(cinfo, JERR_FILE_WRITE);
    }
    self.handOut(cinfo);
    return TRUE;
}

void JpegDestination::termDestination(j_compress_ptr cinfo) {
    JpegDestination& self = destinationOf(cinfo);
    self.sink_.commit(kChunk - self.manager_.free_in_buffer);
}

} // namespace imageio
