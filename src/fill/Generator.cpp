#include "Generator.h"

#include "FillError.h"

#include <algorithm>
#include <cstdint>

namespace fill {

namespace {

// No one to click: the run ends by itself. A window's user stops a fill that makes no progress
// (pieces that never cover the base colour under the blend mode); here a check every few
// passes does, so the program never hangs.
class UnattendedControl : public editor::FillControl {
public:
    UnattendedControl(const editor::TextureSession& session, bool watchProgress)
        : session_(session), watchProgress_(watchProgress),
          checkEvery_(std::max<std::int64_t>(4096, std::int64_t{session.texture().width()} *
                                                       session.texture().height())),
          baseLeft_(countBase()) {}

    bool running() override { return running_; }
    void stop() override { running_ = false; }
    void afterPass() override {
        if (watchProgress_ && ++passes_ % checkEvery_ == 0) {
            const std::int64_t left = countBase();
            stalled_ = left >= baseLeft_;
            running_ = running_ && !stalled_;
            baseLeft_ = left;
        }
    }
    bool stalled() const { return stalled_; }

private:
    std::int64_t countBase() const {
        const editor::Bitmap& texture = session_.texture();
        const editor::Bitmap::Pixel base = editor::Bitmap::toPixel(session_.settings().base);
        const std::size_t size = std::size_t(texture.width()) * std::size_t(texture.height());
        return std::count(texture.data(), texture.data() + size, base);
    }

    const editor::TextureSession& session_;
    const bool watchProgress_;
    const std::int64_t checkEvery_;
    std::int64_t baseLeft_;
    std::int64_t passes_ = 0;
    bool running_ = true;
    bool stalled_ = false;
};

} // namespace

void generate(editor::TextureSession& session, std::uint64_t seed) {
    const bool unlimited = session.stepLimit() == editor::TextureSession::kNoStepLimit;
    const editor::FillKind kind = session.settings().kind;
    const editor::StampSettings& stamp = session.stampSettings();
    const bool endsByItself = stamp.spacing > 0 || stamp.coverage > 0;
    if (unlimited && kind == editor::FillKind::Anywhere && !endsByItself) {
        throw FillError(QStringLiteral("Eine zufällige Füllung braucht eine Schrittzahl."));
    }
    session.random().seed(seed);
    UnattendedControl control(session, unlimited);
    session.fill(kind, control);
    if (control.stalled()) {
        throw FillError(QStringLiteral(
            "Die Füllung kommt nicht voran: die Stücke decken die Grundfarbe unter dem "
            "Mischmodus nicht ab. Mischmodus, Grundfarbe oder --steps ändern."));
    }
}

} // namespace fill
