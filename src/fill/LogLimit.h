#pragma once

#include "FillJob.h"

#include <QString>

namespace fill {

// The message of a log past its limit, refused up front or found in the run.
QString logTooLong();

// Refuses, with JobRefused, a fill with a stamp log that is sure to pass the log's limit before
// it starts: a step count beyond it, or a spacing whose run cannot end with fewer stamps on a
// texture of `width` × `height`. A run that only may pass it stops once it does.
void checkLogFits(const FillJob& job, int width, int height);

} // namespace fill
