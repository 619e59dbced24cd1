#pragma once

#include <cstddef>
#include <exception>
#include <memory>

namespace imageio {

class SaveTarget;

// Collects an encoder's output in a buffer of its own and hands it to the file in large writes.
// After the first failed write it takes nothing more and keeps the target's refusal, so that
// the error need not travel through a C library's frames.
class FileSink {
public:
    // The most room() hands out at once. Each write call costs far more than the copy it makes,
    // so few large ones win over small ones that the system would copy out of the cache; the
    // buffer's pages are only taken as far as a save fills them.
    static constexpr std::size_t kCapacity = std::size_t{1} << 22;

    explicit FileSink(SaveTarget& target);

    // False once any write has failed.
    bool write(const void* bytes, std::size_t size);
    // Space for `size` bytes (at most kCapacity) that the caller fills and then passes on with
    // commit(size), sparing a copy; null once any write has failed.
    char* room(std::size_t size);
    void commit(std::size_t size) { used_ += size; }
    // Writes what the buffer still holds; false once any write has failed.
    bool flush();
    bool failed() const { return failure_ != nullptr; }
    // Throws what the failed write threw; nothing when none failed.
    void rethrowFailure() const;

private:
    bool writeThrough(const char* bytes, std::size_t size);

    SaveTarget& target_;
    std::exception_ptr failure_;
    std::unique_ptr<char[]> buffer_; // left unset: only the bytes written before it are read
    std::size_t used_ = 0;
};

} // namespace imageio
