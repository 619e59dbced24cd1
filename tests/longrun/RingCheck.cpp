/*
 * Holds the window's undo ring against a RingModel step by step. begin records a description and a
 * baseline of texture and prompt counts; verify walks the model as the step expects, infers from
 * the ring's index how many pushes happened, copies those snapshots into the model, then compares
 * the counts, counters, pictures and shown state. catchUp does the push part for a fill still
 * running, so that a step nested in it starts from a matching model. Only the first failure
 * message is kept, and steps_ counts every verified step, nested ones included.
 */
#include "RingCheck.h"

#include "MainWindowAccess.h"
#include "platform/ScriptedPrompts.h"
#include "widgets/BevelPanel.h"
#include "widgets/PictureView.h"

#include <iostream>
#include <sstream>

namespace {

// The number of step descriptions kept for a failure report.
constexpr std::size_t kHistory = 40;

std::string sizeOf(const editor::Bitmap& b) {
    return std::to_string(b.width()) + "x" + std::to_string(b.height());
}

// Where two pictures part, for a failure message.
std::string difference(const editor::Bitmap& actual, const editor::Bitmap& expected) {
    // Sizes are compared first; the pixel loop assumes both pictures have the same size.
    if (actual.width() != expected.width() || actual.height() != expected.height()) {
        return "size " + sizeOf(actual) + ", expected " + sizeOf(expected);
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            // Reports the first differing pixel in row order; an empty string means the pictures
            // are equal.
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                std::ostringstream out;
                out << std::hex << "pixel (" << std::dec << x << "," << y << ") is 0x" << std::hex
                    << actual.pixel(x, y) << ", expected 0x" << expected.pixel(x, y);
                return out.str();
            }
        }
    }
    return {};
}

std::string counters(int index, int top, int count) {
    return "index " + std::to_string(index) + ", top " + std::to_string(top) + ", count " +
           std::to_string(count);
}

} // namespace

RingCheck::RingCheck(MainWindow& window, platform::ScriptedPrompts& prompts)
    : ui_(window), prompts_(prompts) {
    // The window pushes its first snapshot while starting, so start-up is framed as a step that
    // expects one push.
    begin("start-up");
    verify(Expectation::pushes(1));
}

RingCheck::Baseline RingCheck::capture() const {
    return {ui_.texture(), prompts_.errors.size(), prompts_.warnings.size()};
}

void RingCheck::begin(std::string what) {
    // begun_ numbers every step that begins, nested ones included, so the numbers in the history
    // run in the order steps started.
    open_.push_back(std::to_string(++begun_) + ": " + std::move(what));
    history_.push_back(open_.back());
    if (trace_) {
        // Each enclosing step indents the line by two more spaces.
        std::cout << std::string(2 * (open_.size() - 1), ' ') << open_.back() << std::endl;
    }
    // Trimming after the push keeps at most kHistory entries, the newest last.
    if (history_.size() > kHistory) {
        history_.pop_front();
    }
    baselines_.push_back(capture());
}

bool RingCheck::verify(const Expectation& expected) {
    bool walked = false;
    // The walk is applied to the model first; the model decides whether each undo or redo moves,
    // and the tally counts refused ones separately.
    for (Walk step : expected.walk) {
        const bool undo = step == Walk::Undo;
        const bool moved = undo ? model_.undo() : model_.redo();
        ++(undo ? (moved ? tally_.undos : tally_.refusedUndos)
                : (moved ? tally_.redos : tally_.refusedRedos));
        walked |= moved;
    }
    // A step that cannot push leaves a wrong walk to the counter comparison.
    const int pushes = expected.maxPushes > 0 ? pushesSinceModel() : 0;
    // The last snapshot is read from the texture as it is now; earlier ones can only be read back
    // from the ring.
    mirrorPushes(pushes, true);
    const std::string problem = compare(expected, pushes, walked);
    // Counted even when the step failed.
    ++steps_;
    if (!problem.empty()) {
        fail(problem);
    }
    // The step is closed even on failure, so open_ and baselines_ stay in step with each other.
    open_.pop_back();
    baselines_.pop_back();
    if (!baselines_.empty()) {
        // Without this, the outer step would count the inner step's texture change and prompts as
        // its own.
        baselines_.back() = capture();
    }
    return problem.empty();
}

bool RingCheck::catchUp(int maxPushes) {
    // The bound is checked before anything is mirrored, so an overlong fill leaves the model
    // unchanged.
    const int pushes = pushesSinceModel();
    if (pushes > maxPushes) {
        return fail("a running fill pushed " + std::to_string(pushes) +
                    " snapshot(s) before the step inside it, at most " + std::to_string(maxPushes) +
                    " expected");
    }
    mirrorPushes(pushes, false);
    const std::string problem = compareCounters();
    // fail always returns false, so this yields true only when the counters match.
    return problem.empty() || fail(problem);
}

bool RingCheck::compareAllEntries() {
    const editor::UndoRing& ring = *ui_.undoRing();
    // Only entries below count have been pushed, in the model and, if the counters match, in the
    // ring.
    for (int k = 0; k < model_.count(); ++k) {
        const std::string diff = difference(ring.entry(k), model_.entry(k));
        if (!diff.empty()) {
            return fail("ring entry " + std::to_string(k) +
                        " differs from the snapshot pushed there: " + diff);
        }
    }
    return true;
}

// Pushes leave the ring's index on the newest entry, so the distance from the model's index is
// the number of pushes (fewer than the capacity in any one step).
int RingCheck::pushesSinceModel() const {
    const editor::UndoRing& ring = *ui_.undoRing();
    if (ring.index() == model_.index() && ring.top() == model_.top() &&
        ring.count() == model_.count()) {
        return 0;
    }
    // With capacity 100, a model index of 98 and a ring index of 2, this gives (2 - 98 + 100) %
    // 100 = 4 pushes.
    return (ring.index() - model_.index() + model_.capacity()) % model_.capacity();
}

void RingCheck::mirrorPushes(int pushes, bool lastFromTexture) {
    tally_.pushes += pushes;
    for (int i = 0; i < pushes; ++i) {
        if (lastFromTexture && i == pushes - 1) {
            model_.push(ui_.texture());
        } else {
            // nextIndex is read before push advances the model, so it names the ring entry that
            // this push wrote.
            model_.push(ui_.undoRing()->entry(model_.nextIndex()));
        }
    }
}

std::string RingCheck::compare(const Expectation& expected, int pushes, bool walked) const {
    // The push count is checked first, then the counters, then the pictures, then the shown state;
    // the first problem found is the one reported.
    if (pushes < expected.minPushes || pushes > expected.maxPushes) {
        return "pushed " + std::to_string(pushes) + " snapshot(s), expected " +
               std::to_string(expected.minPushes) + ".." + std::to_string(expected.maxPushes);
    }
    if (std::string problem = compareCounters(); !problem.empty()) {
        return problem;
    }
    const editor::Bitmap& texture = ui_.texture();
    const int k = model_.index();
    // When the ring moved, the texture must be the model's current entry, and so must the ring's
    // entry; otherwise the texture must be as it was at the baseline.
    if (pushes > 0 || walked) {
        if (std::string d = difference(texture, model_.current()); !d.empty()) {
            return "texture differs from model entry " + std::to_string(k) + ": " + d;
        }
        if (std::string d = difference(ui_.undoRing()->entry(k), model_.current()); !d.empty()) {
            return "ring entry " + std::to_string(k) + " differs from the model's: " + d;
        }
    } else if (std::string d = difference(texture, baselines_.back().texture); !d.empty()) {
        return "texture changed without a snapshot: " + d;
    }
    return compareShown(expected);
}

std::string RingCheck::compareCounters() const {
    const editor::UndoRing& ring = *ui_.undoRing();
    const int index = ring.index();
    const int top = ring.top();
    const int count = ring.count();
    if (index != model_.index() || top != model_.top() || count != model_.count()) {
        return "ring at " + counters(index, top, count) + ", model at " +
               counters(model_.index(), model_.top(), model_.count());
    }
    // Checked after the comparison with the model, so it catches a state that ring and model
    // share.
    if (index < 0 || index >= count || top < 0 || top >= count || count > ring.capacity()) {
        return "ring out of its bounds: " + counters(index, top, count);
    }
    return {};
}

std::string RingCheck::compareShown(const Expectation& expected) const {
    const editor::Bitmap& texture = ui_.texture();
    const Baseline& before = baselines_.back();
    if (expected.texture) {
        if (std::string d = difference(texture, *expected.texture); !d.empty()) {
            return "texture is not the expected picture: " + d;
        }
    }
    // Optional expectations are checked only when the step set them.
    if (expected.size && QSize(texture.width(), texture.height()) != *expected.size) {
        return "texture is " + sizeOf(texture) + ", expected " +
               std::to_string(expected.size->width()) + "x" +
               std::to_string(expected.size->height());
    }
    if (expected.paintCounter && modelledCounter(ui_.paintCounter()) != *expected.paintCounter) {
        return "paint counter " + std::to_string(modelledCounter(ui_.paintCounter())) +
               ", expected " + std::to_string(*expected.paintCounter);
    }
    // The image widget and the format caption, such as "24x16", must follow the texture's size.
    if (ui_.image("textureImage")->size() != QSize(texture.width(), texture.height())) {
        return "textureImage is not the size of its texture " + sizeOf(texture);
    }
    const QString caption = QString::fromStdString(sizeOf(texture));
    if (ui_.panel("formatPanel")->caption() != caption) {
        return "format caption " + ui_.panel("formatPanel")->caption().toStdString() +
               " for texture " + sizeOf(texture);
    }
    // Only prompts shown since the baseline count, and only they are listed.
    if (prompts_.errors.size() - before.errors != expected.errors) {
        return "errors shown: " + prompts_.errors.mid(before.errors).join(" | ").toStdString() +
               " (expected " + std::to_string(expected.errors) + ")";
    }
    if (prompts_.warnings.size() - before.warnings != expected.warnings) {
        return "warnings shown: " +
               prompts_.warnings.mid(before.warnings).join(" | ").toStdString() + " (expected " +
               std::to_string(expected.warnings) + ")";
    }
    return {};
}

bool RingCheck::fail(const std::string& what) {
    // Later failures are not recorded but still return false.
    if (failure_.empty()) {
        failure_ =
            "step " + (open_.empty() ? std::string("between steps") : open_.back()) + ": " + what;
    }
    return false;
}
