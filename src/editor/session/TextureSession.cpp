#include "TextureSession.h"

#include "editor/fill/RandomFill.h"
#include "editor/history/PlacementUndo.h"
#include "editor/paint/Roll.h"

#include <optional>
#include <utility>
#include <vector>

namespace editor {

namespace {

Rect area(const PaintPart& part) {
    return {part.x, part.y, part.x + part.w, part.y + part.h};
}

} // namespace

// A fill run's view of the model: settings read afresh at every pass, paints reported to the
// listener, due snapshots recorded, the rest asked of the front end.
class TextureSession::RunDriver final : public FillDriver {
public:
    RunDriver(TextureSession& session, FrontEndFillControl& control)
        : session_(session), control_(control) {}

    FillSettings settings() override { return session_.settings_; }
    StampSettings stampSettings() override { return session_.stampSettings_; }
    bool running() override { return control_.running(); }
    void stop() override { control_.stop(); }
    void afterPass() override { control_.afterPass(); }
    bool looksBetweenPasses() override { return control_.looksBetweenPasses(); }
    std::uint64_t slotPicturesVersion() override { return session_.slotPicturesVersion_; }
    void painted(const PaintPart& part) override { session_.textureChanged(area(part)); }
    void snapshotDue() override { session_.recordSnapshot(); }
    void placing(const Stamp& stamp, BlendMode blend, const Placement& placement,
                 const Bitmap& piece) override {
        session_.journal_.append(stamp, blend, placement, piece.width(), piece.height());
    }
    void placementTakenBack() override { session_.journal_.takeBack(); }

private:
    TextureSession& session_;
    FrontEndFillControl& control_;
};

TextureSession TextureSession::copyWithoutHistory() const {
    TextureSession copy;
    copy.texture_ = texture_;
    copy.piece_ = piece_;
    copy.slots_ = slots_;
    copy.settings_ = settings_;
    copy.stampSettings_ = stampSettings_;
    copy.stepLimit_ = stepLimit_;
    copy.fillThreads_ = fillThreads_;
    copy.newAreaColor_ = newAreaColor_;
    copy.paints_ = paints_;
    copy.random_ = random_;
    copy.journal_ = journal_;
    copy.journal_.forgetEntries(0);
    copy.pieceOrigin_ = pieceOrigin_;
    return copy;
}

// A snapshot falling due inside the placement is the one step that can fail; it takes the
// whole placement back.
void TextureSession::placePiece(Point centre) {
    const Placement placement =
        editor::placePiece(centre, piece_.size(), texture_.size(), settings_.seamless);
    std::optional<PlacementUndo> undo;
    if (history_ && paints_.dueWithin(placement.count)) {
        undo.emplace(texture_, placement, paints_);
    }
    if (pieceOrigin_) {
        Stamp stamp = *pieceOrigin_;
        stamp.x = centre.x;
        stamp.y = centre.y;
        journal_.append(stamp, settings_.blend, placement, piece_.width(), piece_.height());
    }
    try {
        for (int k = 0; k < placement.count; ++k) {
            paintPart(placement.parts[k]);
        }
    } catch (...) {
        if (undo) {
            undo->takeBack(texture_, paints_);
            if (pieceOrigin_) {
                journal_.takeBack();
            }
            reportPainted(placement);
        }
        throw;
    }
}

void TextureSession::paintPart(const PaintPart& part) {
    editor::paintPart(texture_, piece_, part, settings_.blend);
    textureChanged(area(part));
    if (paints_.countPaint()) {
        recordSnapshot();
    }
}

void TextureSession::reportPainted(const Placement& placement) {
    for (int k = 0; k < placement.count; ++k) {
        textureChanged(area(placement.parts[k]));
    }
}

void TextureSession::recordSnapshot() {
    if (history_) {
        history_->push(texture_);
        journal_.recorded(history_->index());
    }
}

bool TextureSession::undo() {
    if (!history_ || !history_->undo(texture_)) {
        return false;
    }
    journal_.returnedTo(history_->index());
    textureReplaced();
    return true;
}

bool TextureSession::redo() {
    if (!history_ || !history_->redo(texture_)) {
        return false;
    }
    journal_.returnedTo(history_->index());
    textureReplaced();
    return true;
}

// The old texture and log are kept until the new texture is recorded, so a failed snapshot can
// put them back. Stamps logged before no longer describe the new texture: its log starts afresh.
void TextureSession::replaceTexture(Bitmap next, Rgb logBase) {
    const StampJournal::Position logged = journal_.position();
    journal_.restart(logBase);
    commitTexture(std::move(next), logged);
}

void TextureSession::commitTexture(Bitmap next, const StampJournal::Position& logged) {
    Bitmap previous = std::exchange(texture_, std::move(next));
    try {
        recordSnapshot();
    } catch (...) {
        texture_ = std::move(previous);
        journal_.moveTo(logged);
        throw;
    }
}

void TextureSession::resize(Size size) {
    if (size == texture_.size()) {
        texture_.setBrushColor(newAreaColor_);
        recordSnapshot();
    } else {
        Bitmap resized(size.width, size.height, newAreaColor_);
        resized.setBrushColor(newAreaColor_);
        const Rect kept{0, 0, texture_.width(), texture_.height()};
        resized.copyRect(kept, texture_, kept);
        replaceTexture(std::move(resized), newAreaColor_);
    }
    textureReplaced();
}

void TextureSession::clear() {
    const Rgb base = settings_.base;
    Bitmap cleared(texture_.width(), texture_.height(), base);
    cleared.setBrushColor(base);
    replaceTexture(std::move(cleared), base);
    newAreaColor_ = base;
    textureChanged({0, 0, texture_.width(), texture_.height()});
}

// The stamps roll with the pixels, so the log still paints this texture.
void TextureSession::offsetByHalf() {
    const Point half{texture_.width() / 2, texture_.height() / 2};
    Bitmap next = rolled(texture_, half);
    const StampJournal::Position logged = journal_.position();
    journal_.roll(half, texture_.size());
    commitTexture(std::move(next), logged);
    textureChanged({0, 0, texture_.width(), texture_.height()});
}

// The piece is a copy taken before anything changes; the loaded texture's new area is white
// again.
void TextureSession::loadTexture(Bitmap picture) {
    Bitmap piece = picture;
    replaceTexture(std::move(picture), white);
    newAreaColor_ = white;
    piece_ = std::move(piece);
    pieceOrigin_.reset();
    textureReplaced();
    pieceChanged();
}

// The slot's picture stays the same object, so a fill running with this slot sees the new
// pixels at its next pass. The model is whole before its listener hears of it.
void TextureSession::loadSlot(int k, Bitmap picture, std::string fileName) {
    Bitmap piece = picture;
    cutOut(piece, stampSettings_.cutOut);
    journal_.slotLoaded(k, std::move(fileName));
    slots_[k].picture = std::move(picture);
    ++slotPicturesVersion_;
    piece_ = std::move(piece);
    takenFromSlot(k);
    if (listener_) {
        listener_->slotChanged(k);
    }
    pieceChanged();
}

void TextureSession::setPiece(Bitmap picture) {
    piece_ = std::move(picture);
    pieceOrigin_.reset();
    pieceChanged();
}

bool TextureSession::usePieceFromSlot(int k) {
    const Bitmap& picture = slots_[k].picture;
    if (picture.empty()) {
        return false;
    }
    Bitmap piece = picture;
    cutOut(piece, stampSettings_.cutOut);
    piece_ = std::move(piece);
    takenFromSlot(k);
    pieceChanged();
    return true;
}

void TextureSession::takenFromSlot(int k) {
    pieceOrigin_.emplace();
    pieceOrigin_->slot = k;
    pieceOrigin_->cutOut = stampSettings_.cutOut;
}

bool TextureSession::fill(FillKind startedAs, FrontEndFillControl& control) {
    return runFill(startedAs == FillKind::Anywhere ? SnapshotCadence::AtEnd
                                                   : SnapshotCadence::EveryTenthPaint,
                   stepLimit_, control);
}

void TextureSession::fillOneStep(FrontEndFillControl& control) {
    runFill(SnapshotCadence::AtEnd, 1, control);
}

// The counter is the model's own, so a placement by hand between two passes, or a fill started
// inside this one, counts along. The pictures taking part are fixed for the run.
bool TextureSession::runFill(SnapshotCadence cadence, int steps, FrontEndFillControl& control) {
    paints_.restart(cadence);
    std::vector<const Bitmap*> taking;
    for (const Slot& slot : slots_) {
        taking.push_back(slot.takesPart ? &slot.picture : nullptr);
    }
    RunDriver driver(*this, control);
    RandomFill run(texture_, piece_, random_, driver, taking, steps, fillThreads_);
    if (control.stopsWhenStalled()) {
        run.stopWhenStalled();
    }
    run.run(paints_);
    return run.stalled();
}

void TextureSession::textureChanged(const Rect& area) {
    if (listener_) {
        listener_->textureChanged(area);
    }
}

void TextureSession::textureReplaced() {
    if (listener_) {
        listener_->textureReplaced();
    }
}

void TextureSession::pieceChanged() {
    if (listener_) {
        listener_->pieceChanged();
    }
}

} // namespace editor
