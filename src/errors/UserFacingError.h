#pragma once

#include <QString>

#include <stdexcept>

namespace errors {

// A step that failed for a reason the user can act on (a file, a decoder, the clipboard, an
// option). Carries the German text the user sees; one guard at every event entry shows it.
class UserFacingError : public std::runtime_error {
public:
    explicit UserFacingError(const QString& message);

    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace errors
