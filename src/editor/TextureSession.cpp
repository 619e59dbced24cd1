#include "TextureSession.h"

#include "RandomFill.h"

#include <utility>
#include <vector>

namespace editor {

// A fill run's view of the model: settings read afresh at every pass, paints reported to the
// listener, due snapshots recorded, the rest asked of the front end.
class TextureSession::RunHost final : public FillHost {
public:
    RunHost(TextureSession& session, FillControl& control) : session_(session), control_(control) {}

    FillSettings settings() override { return session_.settings_; }
    StampSettings stampSettings() override { return session_.stampSettings_; }
    bool running() override { return control_.running(); }
    void stop() override { control_.stop(); }
    void afterPass() override { control_.afterPass(); }
    void painted(const PaintPart& part) override {
        session_.textureChanged({part.x, part.y, part.x + part.w, part.y + part.h});
    }
    void snapshotDue() override { session_.recordSnapshot(); }

private:
    TextureSession& session_;
    FillControl& control_;
};

TextureSession TextureSession::copyWithoutHistory() const {
    TextureSession copy;
    copy.texture_ = texture_;
    copy.piece_ = piece_;
    copy.slots_ = slots_;
    copy.settings_ = settings_;
    copy.stampSettings_ = stampSettings_;
    copy.stepLimit_ = stepLimit_;
    copy.newAreaColor_ = newAreaColor_;
    copy.paints_ = paints_;
    copy.random_ = random_;
    return copy;
}

void TextureSession::placePiece(int x, int y) {
    const Placement placement =
        editor::placePiece(x, y, piece_.width(), piece_.height(), texture_.width(),
                           texture_.height(), settings_.seamless);
    for (int k = 0; k < placement.count; ++k) {
        paintPart(placement.parts[k]);
    }
}

void TextureSession::paintPart(const PaintPart& part) {
    editor::paintPart(texture_, piece_, part, settings_.blend);
    textureChanged({part.x, part.y, part.x + part.w, part.y + part.h});
    if (paints_.countPaint()) {
        recordSnapshot();
    }
}

void TextureSession::recordSnapshot() {
    if (history_) {
        history_->push(texture_);
    }
}

bool TextureSession::undo() {
    if (!history_ || !history_->undo(texture_)) {
        return false;
    }
    textureReplaced();
    return true;
}

bool TextureSession::redo() {
    if (!history_ || !history_->redo(texture_)) {
        return false;
    }
    textureReplaced();
    return true;
}

void TextureSession::resize(int width, int height) {
    texture_.setBrushColor(newAreaColor_);
    texture_.setSize(width, height);
    textureReplaced();
    recordSnapshot();
}

void TextureSession::clear() {
    newAreaColor_ = settings_.base;
    texture_.setBrushColor(newAreaColor_);
    texture_.fillRect({0, 0, texture_.width(), texture_.height()});
    textureChanged({0, 0, texture_.width(), texture_.height()});
    recordSnapshot();
}

// The texture is a copy taken before anything changes; the loaded texture's new area is white
// again.
void TextureSession::loadTexture(Bitmap picture) {
    Bitmap texture = picture;
    texture_ = std::move(texture);
    newAreaColor_ = white;
    textureReplaced();
    piece_ = std::move(picture);
    pieceChanged();
    recordSnapshot();
}

// The slot's picture stays the same object, so a fill running with this slot sees the new
// pixels at its next pass.
void TextureSession::loadSlot(int k, Bitmap picture) {
    Bitmap piece = picture;
    cutOut(piece, settings_.cutOut);
    slots_[k].picture = std::move(picture);
    if (listener_) {
        listener_->slotChanged(k);
    }
    piece_ = std::move(piece);
    pieceChanged();
}

void TextureSession::setPiece(Bitmap picture) {
    piece_ = std::move(picture);
    pieceChanged();
}

bool TextureSession::usePieceFromSlot(int k) {
    const Bitmap& picture = slots_[k].picture;
    if (picture.empty()) {
        return false;
    }
    Bitmap piece = picture;
    cutOut(piece, settings_.cutOut);
    piece_ = std::move(piece);
    pieceChanged();
    return true;
}

void TextureSession::fill(FillKind startedAs, FillControl& control) {
    runFill(startedAs == FillKind::Anywhere ? SnapshotCadence::AtEnd
                                            : SnapshotCadence::EveryTenthPaint,
            stepLimit_, control);
}

void TextureSession::fillOneStep(FillControl& control) {
    runFill(SnapshotCadence::AtEnd, 1, control);
}

// The counter is the model's own, so a placement by hand between two passes, or a fill started
// inside this one, counts along. The pictures taking part are fixed for the run.
void TextureSession::runFill(SnapshotCadence cadence, int steps, FillControl& control) {
    paints_.restart(cadence);
    std::vector<const Bitmap*> taking;
    for (const Slot& slot : slots_) {
        taking.push_back(slot.takesPart ? &slot.picture : nullptr);
    }
    RunHost host(*this, control);
    RandomFill(texture_, piece_, random_, host, taking, steps).run(paints_);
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
