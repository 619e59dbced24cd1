#pragma once

#include "errors/UserFacingError.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

// A decoder fed arbitrary bytes must return a picture or throw UserFacingError, and never crash,
// hang or read out of bounds.
template <typename Decode>
int fuzzDecoder(const std::uint8_t* data, std::size_t size, Decode decode) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    try {
        decode(device);
    } catch (const errors::UserFacingError&) {
    }
    return 0;
}
