#include "Generator.h"

#include "FillError.h"

#include "editor/RandomFill.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace fill {

namespace {

// Fixed settings, no one to click: the run ends by itself. A window's user stops a fill that
// makes no progress (pieces that never cover the base colour under the blend mode); here a
// check every few passes does, so the program never hangs.
class UnattendedHost : public editor::FillHost {
public:
    UnattendedHost(const editor::FillSettings& settings, const editor::Bitmap& texture,
                   bool watchProgress)
        : settings_(settings), texture_(texture), watchProgress_(watchProgress),
          checkEvery_(
              std::max<std::int64_t>(4096, std::int64_t{texture.width()} * texture.height())),
          baseLeft_(countBase()) {}

    editor::FillSettings settings() override { return settings_; }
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
        const editor::Bitmap::Pixel base = editor::Bitmap::toPixel(settings_.base);
        const std::size_t size = std::size_t(texture_.width()) * std::size_t(texture_.height());
        return std::count(texture_.data(), texture_.data() + size, base);
    }

    const editor::FillSettings settings_;
    const editor::Bitmap& texture_;
    const bool watchProgress_;
    const std::int64_t checkEvery_;
    std::int64_t baseLeft_;
    std::int64_t passes_ = 0;
    bool running_ = true;
    bool stalled_ = false;
};

} // namespace

editor::Bitmap generate(const FillMaterial& material, const editor::FillSettings& settings,
                        int steps, std::uint64_t seed) {
    if (steps <= 0 && settings.kind == editor::FillKind::Anywhere) {
        throw FillError(QStringLiteral("Eine zufällige Füllung braucht eine Schrittzahl."));
    }
    editor::Bitmap texture = material.texture;
    editor::Bitmap piece;
    editor::RandomSource random(seed);
    UnattendedHost host(settings, texture, steps <= 0);
    std::vector<const editor::Bitmap*> taking;
    for (const editor::Bitmap& slot : material.pieces) {
        taking.push_back(&slot);
    }
    int paintCount = 10; // nobody keeps snapshots here
    editor::RandomFill(texture, piece, random, host, std::move(taking), steps).run(paintCount);
    if (host.stalled()) {
        throw FillError(QStringLiteral(
            "Die Füllung kommt nicht voran: die Stücke decken die Grundfarbe unter dem "
            "Mischmodus nicht ab. Mischmodus, Grundfarbe oder --steps ändern."));
    }
    return texture;
}

} // namespace fill
