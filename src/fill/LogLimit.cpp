#include "LogLimit.h"

#include "FillError.h"

#include "stamplog/StampLogFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace fill {

namespace {

constexpr std::int64_t kUnknown = std::numeric_limits<std::int64_t>::max();

// The pixels closer than `distance` to a centre, which no other centre may take.
std::int64_t pixelsPerCentre(int distance) {
    const std::int64_t d2 = std::int64_t{distance} * distance;
    std::int64_t pixels = 0;
    for (std::int64_t dy = -(distance - 1); dy < distance; ++dy) {
        auto dx = static_cast<std::int64_t>(std::sqrt(double(d2 - dy * dy)));
        while (dx * dx + dy * dy >= d2) {
            --dx;
        }
        pixels += 2 * dx + 1;
    }
    return pixels;
}

// The fewest stamps the run can end with: a spaced run ends only when every pixel lies closer
// than the distance to some centre.
std::int64_t leastStamps(const FillJob& job, int width, int height) {
    if (job.settings.kind != editor::FillKind::Anywhere || job.settings.coverage > 0) {
        return 0;
    }
    std::int64_t least = job.steps > 0 ? job.steps : kUnknown;
    if (job.settings.spacing > 0) {
        least =
            std::min(least, std::int64_t{width} * height / pixelsPerCentre(job.settings.spacing));
    }
    return least == kUnknown ? 0 : least;
}

} // namespace

QString logTooLong() {
    return QStringLiteral("Das Stempelprotokoll hätte mehr als %1 Stempel; so viele liest "
                          "--replay nicht. --steps N oder ein größerer --spacing hilft.")
        .arg(stamplog::kMaxLogStamps);
}

void checkLogFits(const FillJob& job, int width, int height) {
    if (job.logPath.isEmpty() || leastStamps(job, width, height) <= stamplog::kMaxLogStamps) {
        return;
    }
    throw JobRefused(logTooLong());
}

} // namespace fill
