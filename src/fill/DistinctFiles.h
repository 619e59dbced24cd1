#pragma once

#include "FillJob.h"

namespace fill {

// Refuses, with JobRefused, a job in which a file it writes (the output, the stamp log, each of
// their numbered variants) is also another of its files, written or read: writing one would
// replace the other. Names count as the same file when they resolve to one path or, for files
// that exist, to one device and inode, so "./x", links and hard links are caught.
void checkDistinctFiles(const FillJob& job);

} // namespace fill
