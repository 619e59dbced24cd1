#pragma once

#include "imageio/PlatformError.h"

namespace fill {

// A refused option or a job that cannot be done. It is a platform error like a failed load or
// save, so one handler reports both with their German text.
class FillError : public imageio::PlatformError {
public:
    using PlatformError::PlatformError;
};

} // namespace fill
