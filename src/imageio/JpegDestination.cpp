/*
 * Lets libjpeg write its compressed output into one growing malloc'd buffer that this object owns
 * and frees. attach stores the object in client_data and its manager in cinfo.dest. libjpeg then
 * calls the three static callbacks, which find the object again through client_data, and bytes()
 * reads the length that termDestination recorded.
 */
#include "JpegDestination.h"

#include <cstdlib>

#include <jerror.h>

namespace imageio {

namespace {

constexpr std::size_t kFirstCapacity = 65536;

JpegDestination& destinationOf(j_compress_ptr cinfo) {
    return *static_cast<JpegDestination*>(cinfo->client_data);
}

} // namespace

JpegDestination::JpegDestination() {
    manager_.init_destination = initDestination;
    manager_.empty_output_buffer = emptyOutputBuffer;
    manager_.term_destination = termDestination;
}

JpegDestination::~JpegDestination() {
    std::free(data_);
}

void JpegDestination::attach(jpeg_compress_struct& cinfo) {
    cinfo.client_data = this;
    cinfo.dest = &manager_;
}

QByteArray JpegDestination::bytes() const {
    return QByteArray(reinterpret_cast<const char*>(data_), static_cast<qsizetype>(size_));
}

void JpegDestination::initDestination(j_compress_ptr cinfo) {
    JpegDestination& self = destinationOf(cinfo);
    self.size_ = 0;
    if (self.data_ == nullptr) {
        // Only the first init allocates. A later compression with the same object reuses the
        // buffer and its capacity, restarting at size 0.
        self.data_ = static_cast<JOCTET*>(std::malloc(kFirstCapacity));
        if (self.data_ == nullptr) {
            // ERREXIT1 passes control to the error manager installed on cinfo, so the lines below
            // do not run when malloc fails.
            ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
        }
        self.capacity_ = kFirstCapacity;
    }
    self.manager_.next_output_byte = self.data_;
    self.manager_.free_in_buffer = self.capacity_;
}

// Called when the buffer is full: double it and hand libjpeg the new half.
boolean JpegDestination::emptyOutputBuffer(j_compress_ptr cinfo) {
    JpegDestination& self = destinationOf(cinfo);
    auto* grown = static_cast<JOCTET*>(std::realloc(self.data_, self.capacity_ * 2));
    if (grown == nullptr) {
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
    }
    self.data_ = grown;
    // libjpeg treats the whole old buffer as full, so output resumes at the old capacity. Growing
    // from 65536 to 131072 bytes, it resumes at offset 65536 with 65536 bytes free.
    self.manager_.next_output_byte = grown + self.capacity_;
    self.manager_.free_in_buffer = self.capacity_;
    self.capacity_ *= 2;
    return TRUE;
}

void JpegDestination::termDestination(j_compress_ptr cinfo) {
    JpegDestination& self = destinationOf(cinfo);
    // Bytes used are the capacity minus what libjpeg left free. For example, a capacity of 131072
    // with 1000 bytes free gives 130072.
    self.size_ = self.capacity_ - self.manager_.free_in_buffer;
}

} // namespace imageio
