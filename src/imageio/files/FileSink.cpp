/*
 * Buffers encoder output in a 4 MiB heap block and passes it to the SaveTarget in large writes.
 * The first exception the target throws is kept; later calls then return false until
 * rethrowFailure raises it.
 */
#include "FileSink.h"

#include "SaveTarget.h"

#include <cstring>
#include <utility>

namespace imageio {

FileSink::FileSink(SaveTarget& target) : target_(target), buffer_(new char[kCapacity]) {}

bool FileSink::write(const void* bytes, std::size_t size) {
    // A write at least as large as the buffer bypasses it: the buffered bytes go first to keep the
    // order, then the data directly.
    if (size >= kCapacity) {
        return flush() && writeThrough(static_cast<const char*>(bytes), size);
    }
    char* space = room(size);
    if (space == nullptr) {
        return false;
    }
    std::memcpy(space, bytes, size);
    commit(size);
    return true;
}

char* FileSink::room(std::size_t size) {
    // Flushes only when the request would overflow: with 10 bytes free, asking for 20 flushes and
    // starts again at 0.
    if (used_ + size > kCapacity && !flush()) {
        return nullptr;
    }
    return failed() ? nullptr : buffer_.get() + used_;
}

bool FileSink::flush() {
    // The count is reset before writing, so after a failure the buffer counts as empty.
    const std::size_t size = std::exchange(used_, 0);
    return writeThrough(buffer_.get(), size);
}

bool FileSink::writeThrough(const char* bytes, std::size_t size) {
    // A zero-length write succeeds unless an earlier one failed.
    if (failed() || size == 0) {
        return !failed();
    }
    try {
        target_.write(bytes, size);
    } catch (...) {
        failure_ = std::current_exception();
    }
    return !failed();
}

void FileSink::rethrowFailure() const {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

} // namespace imageio
