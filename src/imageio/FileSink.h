#pragma once

#include <QFileDevice>

#include <cstddef>
#include <vector>

namespace imageio {

// Collects an encoder's output in a buffer of its own and hands it to the file in large writes.
// After the first failed write it takes nothing more, so the file keeps the system's reason.
class FileSink {
public:
    // The most room() hands out at once; small enough that the system copies the bytes out of
    // the cache.
    static constexpr std::size_t kCapacity = std::size_t{1} << 17;

    explicit FileSink(QFileDevice& file);

    // False once any write has failed.
    bool write(const void* bytes, std::size_t size);
    // Space for `size` bytes (at most kCapacity) that the caller fills and then passes on with
    // commit(size), sparing a copy; null once any write has failed.
    char* room(std::size_t size);
    void commit(std::size_t size) { used_ += size; }
    // Writes what the buffer still holds; false once any write has failed.
    bool flush();
    bool failed() const { return failed_; }

private:
    bool writeThrough(const char* bytes, std::size_t size);

    QFileDevice& file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

} // namespace imageio
