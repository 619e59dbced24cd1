#pragma once

#include "Slot.h"
#include "StampJournal.h"
#include "TextureListener.h"
#include "editor/fill/FillSettings.h"
#include "editor/fill/FrontEndFillControl.h"
#include "editor/fill/RandomSource.h"
#include "editor/history/PaintCounter.h"
#include "editor/history/UndoRing.h"
#include "editor/paint/Placement.h"
#include "editor/raster/Bitmap.h"
#include "editor/stamps/StampLog.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace editor {

// The state both front ends share and every operation on it: the texture, the piece, the ten
// slots, the settings, the step limit, the snapshot cadence, the colour new area gets and the
// history. The window shows it and turns gestures into its operations; the command-line tool
// drives it alone. Settings are read at the moment of use, so a change made while a fill runs
// takes effect at its next pass. An operation that fails (out of memory, say) leaves texture,
// piece, slots and history as they were; a fill keeps the placements it finished.
class TextureSession {
public:
    static constexpr int kSlotCount = editor::kSlotCount;
    static constexpr int kNoStepLimit = 0;
    static_assert(std::tuple_size_v<decltype(FillSettings::weights)> == kSlotCount);

    TextureSession() = default;
    TextureSession(TextureSession&&) = default;
    TextureSession& operator=(TextureSession&&) = default;

    // A copy of the pictures, settings and random source, for another run from the same start;
    // it keeps no history and tells no listener.
    TextureSession copyWithoutHistory() const;

    // Told of every change from now on; nullptr: nobody.
    void setListener(TextureListener* listener) { listener_ = listener; }

    const Bitmap& texture() const { return texture_; }
    const Bitmap& piece() const { return piece_; }
    const Slot& slot(int k) const { return slots_[k]; }
    void setTakesPart(int k, bool takesPart) { slots_[k].takesPart = takesPart; }

    const FillSettings& settings() const { return settings_; }
    void setSettings(const FillSettings& settings) { settings_ = settings; }
    const StampSettings& stampSettings() const { return stampSettings_; }
    void setStampSettings(const StampSettings& settings) { stampSettings_ = settings; }
    // Placements a fill makes before it ends by itself; kNoStepLimit: no limit.
    int stepLimit() const { return stepLimit_; }
    void setStepLimit(int steps) { stepLimit_ = steps < 1 ? kNoStepLimit : steps; }
    // What a resize gives the new area: white, or the base colour of the last clear.
    Rgb newAreaColor() const { return newAreaColor_; }
    const PaintCounter& paintCounter() const { return paints_; }
    // Threads a fill makes its pieces with, this one included; any number gives the same
    // texture.
    int fillThreads() const { return fillThreads_; }
    void setFillThreads(int threads) { fillThreads_ = threads < 1 ? 1 : threads; }
    RandomSource& random() { return random_; }

    // Without a history, snapshots, undo and redo do nothing.
    void keepHistory(std::unique_ptr<UndoRing> history) {
        history_ = std::move(history);
        journal_.forgetEntries(history_ ? history_->capacity() : 0);
    }
    void releaseHistory() { history_.reset(); }
    const UndoRing* history() const { return history_.get(); }

    // The placements that made the texture since it was last cleared, loaded or resized (a
    // roll moves them with the pixels), in painting order, as far as the history stands: an undone
    // placement is not in it, a redone one is. A drop of a piece that came from no slot (a loaded
    // texture's copy) cannot be painted again from a slot and is left out. The seed is the caller's
    // to add.
    StampLog stampLog() const { return journal_.log(texture_.size()); }
    // Stamps beyond `limit` in one log are counted, not kept; the log is then incomplete.
    void setStampLogLimit(std::int64_t limit) { journal_.setLimit(limit); }
    std::int64_t stampLogLimit() const { return journal_.limit(); }
    bool stampLogComplete() const { return journal_.complete(); }
    // Stamps in the log as it stands, kept or not, without building it.
    std::int64_t stampCount() const { return journal_.position().count; }

    // The piece centred on (x, y), in up to four parts when it wraps around the edges; every
    // tenth counted paint records a snapshot, even in the middle of a placement.
    void placePiece(Point centre);
    void recordSnapshot();
    bool undo();
    bool redo();
    // New area takes newAreaColor(); records a snapshot.
    void resize(Size size);
    // Fills the texture with the base colour, which new area takes from now on; records a
    // snapshot.
    void clear();
    // Rolls the texture by half its size, so its former edges meet in the middle; one
    // snapshot, as a placement by hand.
    void offsetByHalf();

    // Each takes a fully decoded picture, so a failed decode has changed nothing. The picture
    // becomes the piece in every case.
    void loadTexture(Bitmap picture);
    // `fileName` (UTF-8) names the slot's picture in the stamp log.
    void loadSlot(int k, Bitmap picture, std::string fileName = {});
    void setPiece(Bitmap picture);
    // False, and nothing changes, when the slot holds no picture.
    bool usePieceFromSlot(int k);

    // Runs the random fill up to the step limit while `control` keeps it running. `startedAs`
    // sets the snapshots: an Anywhere fill records one at the end, the area fills one every
    // tenth paint and one for the rest. Where each pass places follows settings().kind at
    // that pass.
    // Returns whether the run ended because it made no progress.
    bool fill(FillKind startedAs, FrontEndFillControl& control);
    // A single placement of the fill, with one snapshot.
    void fillOneStep(FrontEndFillControl& control);

    // An edit the model has no operation for (a test's fixture, say): no snapshot.
    template <class Edit> void editTexture(Edit&& edit) {
        edit(texture_);
        if (listener_) {
            listener_->textureReplaced();
        }
    }

private:
    class RunDriver;

    bool runFill(SnapshotCadence cadence, int steps, FrontEndFillControl& control);
    void paintPart(const PaintPart& part);
    void reportPainted(const Placement& placement);
    void replaceTexture(Bitmap next, Rgb logBase);
    void commitTexture(Bitmap next, const StampJournal::Position& logged);
    void textureChanged(const Rect& area);
    void textureReplaced();
    void pieceChanged();
    void takenFromSlot(int k);

    Bitmap texture_;
    Bitmap piece_;
    std::array<Slot, kSlotCount> slots_{};
    FillSettings settings_;
    StampSettings stampSettings_;
    int stepLimit_ = kNoStepLimit;
    int fillThreads_ = 1;
    std::uint64_t slotPicturesVersion_ = 0;
    Rgb newAreaColor_ = white;
    PaintCounter paints_;
    RandomSource random_;
    StampJournal journal_;
    // How the piece was taken from a slot, so a drop by hand can be logged; none for a piece
    // from elsewhere.
    std::optional<Stamp> pieceOrigin_;
    std::unique_ptr<UndoRing> history_;
    TextureListener* listener_ = nullptr;
};

} // namespace editor
