#pragma once

#include "SaveTarget.h"

#include <QString>

#include <memory>
#include <vector>

namespace imageio {

// Several files saved as one step, such as a picture and the log of the stamps that made it:
// each is written beside its target first, and only when all are written do they replace
// their targets. A failure anywhere leaves none of the new files and the old ones as they were.
class SaveBatch {
public:
    // A target for the next file; SaveTarget's refusals apply. Write into it, never commit it.
    SaveTarget& add(const QString& path);

    // Replaces every target; throws the first refusal after taking back the ones replaced.
    void commit();

private:
    std::vector<std::unique_ptr<SaveTarget>> targets_;
};

} // namespace imageio
