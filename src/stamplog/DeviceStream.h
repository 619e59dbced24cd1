#pragma once

#include <QIODevice>

#include <array>
#include <cstddef>

namespace stamplog {

// A file or buffer read in small parts, as the JSON reader's input: memory stays the same
// however long the log is. Its end reads as a zero byte.
class DeviceStream {
public:
    using Ch = char;

    explicit DeviceStream(QIODevice& device) : device_(device) { refill(); }

    Ch Peek() const { return at_ < size_ ? buffer_[at_] : '\0'; }
    Ch Take() {
        if (at_ >= size_) {
            return '\0';
        }
        const Ch c = buffer_[at_++];
        if (at_ == size_) {
            refill();
        }
        return c;
    }
    std::size_t Tell() const { return before_ + at_; }

    bool failed() const { return failed_; }

    // Writing is for parsing in place, which this reader never asks for.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    void refill() {
        before_ += size_;
        at_ = 0;
        const qint64 got = device_.read(buffer_.data(), qint64(buffer_.size()));
        failed_ = failed_ || got < 0;
        size_ = got > 0 ? std::size_t(got) : 0;
    }

    QIODevice& device_;
    std::array<Ch, 1 << 16> buffer_{};
    std::size_t size_ = 0;
    std::size_t at_ = 0;
    std::size_t before_ = 0;
    bool failed_ = false;
};

} // namespace stamplog
