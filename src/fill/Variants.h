#pragma once

#include "FillJob.h"

#include "editor/session/TextureSession.h"

#include <QString>

#include <cstdint>

namespace fill {

// The file of variant `number` (from 1): "out.png" gives "out-1.png".
QString variantPath(const QString& output, int number);

// Refuses the job's pictures and logs that could not be written (a folder, a device, a FIFO in
// their place), before a long fill is spent on them.
void checkTargets(const FillJob& job);

// Fills and writes the job's output: one file with `seed`, or with a repeat of N the files
// variantPath(output, 1 .. N) with seeds seed, seed + 1 ..., spread over every core. Each file
// is written whole or not at all, and so is the job's stamp log beside it (variantPath(log, N)
// for the variants). A single file is filled in `session` itself; variants fill
// copies of it. Throws what the first variant that failed threw, as a single run would; the
// variants that succeeded stay written.
void writeVariants(const FillJob& job, editor::TextureSession& session, std::uint64_t seed);

} // namespace fill
