#pragma once

#include <QString>

#include <stdexcept>

namespace imageio {

// A failed platform operation (file, decoder, clipboard). Carries the German text the user sees;
// one guard at every event entry shows it.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace imageio
