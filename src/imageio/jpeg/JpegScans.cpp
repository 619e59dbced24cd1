#include "JpegScans.h"

#include <cstring>

namespace imageio {

namespace {

constexpr int kStartOfScan = 0xDA;
constexpr int kEndOfImage = 0xD9;
constexpr qint64 kChunk = 65536;

// Reads the device in chunks and finds the 0xFF that starts every marker without looking at
// each byte of the compressed data in turn.
class MarkerStream {
public:
    explicit MarkerStream(QIODevice& device) : device_(device) {}

    int next() { return refill() ? static_cast<quint8>(chunk_[at_++]) : -1; }

    bool skip(qint64 count) {
        const qint64 buffered = chunk_.size() - at_;
        if (count <= buffered) {
            at_ += count;
            return true;
        }
        at_ = chunk_.size();
        return device_.skip(count - buffered) == count - buffered;
    }

    bool skipToFF() {
        while (refill()) {
            const void* ff = std::memchr(chunk_.constData() + at_, 0xFF, chunk_.size() - at_);
            if (ff != nullptr) {
                at_ = static_cast<const char*>(ff) - chunk_.constData();
                return true;
            }
            at_ = chunk_.size();
        }
        return false;
    }

private:
    bool refill() {
        if (at_ == chunk_.size()) {
            chunk_ = device_.read(kChunk);
            at_ = 0;
        }
        return at_ < chunk_.size();
    }

    QIODevice& device_;
    QByteArray chunk_;
    qsizetype at_ = 0;
};

// Markers that stand alone: stuffed zero, restarts and TEM.
bool hasNoSegment(int marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walks segment by segment, so that bytes inside a segment are never taken for a marker.
int countScans(MarkerStream& stream, int limit) {
    if (stream.next() != 0xFF || stream.next() != 0xD8) {
        return 0;
    }
    int scans = 0;
    while (scans <= limit && stream.skipToFF()) {
        int marker = stream.next();
        while (marker == 0xFF) {
            marker = stream.next();
        }
        if (marker < 0 || marker == kEndOfImage) {
            break;
        }
        if (hasNoSegment(marker)) {
            continue;
        }
        scans += marker == kStartOfScan ? 1 : 0;
        const int high = stream.next();
        const int low = stream.next();
        const int length = high << 8 | low; // counts its own two bytes
        if (low < 0 || length < 2 || !stream.skip(length - 2)) {
            break;
        }
    }
    return scans;
}

} // namespace

int countJpegScans(QIODevice& device, int limit) {
    const qint64 start = device.pos();
    MarkerStream stream(device);
    const int scans = countScans(stream, limit);
    device.seek(start);
    return scans;
}

} // namespace imageio
