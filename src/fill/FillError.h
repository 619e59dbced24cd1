#pragma once

#include <QString>

#include <stdexcept>

namespace fill {

// A refused option or a job that cannot be done; carries the German text the user sees.
class FillError : public std::runtime_error {
public:
    explicit FillError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace fill
