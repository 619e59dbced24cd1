/*
 * Keeps the user's text both as a QString and as UTF-8 for what().
 */
#include "UserFacingError.h"

namespace errors {

UserFacingError::UserFacingError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

} // namespace errors
