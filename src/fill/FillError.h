#pragma once

#include "errors/UserFacingError.h"

namespace fill {

// A refused option or a job that cannot be done. It is a user-facing error like a failed load or
// save, so one handler reports both with their German text.
class FillError : public errors::UserFacingError {
public:
    using UserFacingError::UserFacingError;
};

} // namespace fill
