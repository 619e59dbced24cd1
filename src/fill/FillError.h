#pragma once

#include "errors/UserFacingError.h"

namespace fill {

// A refused option or a job that cannot be done. It is a user-facing error like a failed load or
// save, so one handler reports both with their German text.
class FillError : public errors::UserFacingError {
public:
    using UserFacingError::UserFacingError;
};

// A job refused for what the user asked, before any file is written (exit code 2): files that
// would overwrite one another, a stamp log that cannot be replayed.
class JobRefused : public FillError {
public:
    using FillError::FillError;
};

} // namespace fill
