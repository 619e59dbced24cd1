#include "FileSink.h"

#include <cstring>
#include <utility>

namespace imageio {

FileSink::FileSink(QFileDevice& file) : file_(file), buffer_(kCapacity) {}

bool FileSink::write(const void* bytes, std::size_t size) {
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
    if (used_ + size > kCapacity && !flush()) {
        return nullptr;
    }
    return failed_ ? nullptr : buffer_.data() + used_;
}

bool FileSink::flush() {
    const std::size_t size = std::exchange(used_, 0);
    return writeThrough(buffer_.data(), size);
}

// The kernel takes part of a write before it reports a full disk; writing the rest lets the
// failing call leave the system's reason, which the commit would clear.
bool FileSink::writeThrough(const char* bytes, std::size_t size) {
    for (std::size_t done = 0; !failed_ && done < size;) {
        const qint64 written = file_.write(bytes + done, static_cast<qint64>(size - done));
        if (written <= 0) {
            failed_ = true;
        } else {
            done += static_cast<std::size_t>(written);
        }
    }
    return !failed_;
}

} // namespace imageio
