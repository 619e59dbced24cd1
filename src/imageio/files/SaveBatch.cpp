/*
 * Commits its SaveTargets in three passes: close every written file, replace every target, then
 * drop the old files kept beside them.
 */
#include "SaveBatch.h"

namespace imageio {

SaveTarget& SaveBatch::add(const QString& path) {
    return *targets_.emplace_back(std::make_unique<SaveTarget>(path));
}

void SaveBatch::commit() {
    for (const auto& target : targets_) {
        target->finish();
    }
    try {
        for (const auto& target : targets_) {
            target->replace();
        }
    } catch (...) {
        for (const auto& target : targets_) {
            target->restoreOld();
        }
        throw;
    }
    for (const auto& target : targets_) {
        target->keepNew();
    }
}

} // namespace imageio
