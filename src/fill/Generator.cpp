#include "Generator.h"

#include "FillError.h"

#include "editor/RandomFill.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace fill {

namespace {

// Fixed settings, no one to click: the run ends by itself.
class UnattendedHost : public editor::FillHost {
public:
    explicit UnattendedHost(const editor::FillSettings& settings) : settings_(settings) {}

    editor::FillSettings settings() override { return settings_; }
    bool running() override { return running_; }
    void stop() override { running_ = false; }

private:
    const editor::FillSettings settings_;
    bool running_ = true;
};

QString stallReason(editor::BlendMode blend) {
    if (blend == editor::BlendMode::Copy) {
        return QStringLiteral("Pixel in der Grundfarbe in den Stücken machen unter kopie immer "
                              "wieder Freifläche. --blend dunkel oder --steps N hilft.");
    }
    return QStringLiteral("die Stücke decken die Grundfarbe unter dem Mischmodus nicht ab (etwa "
                          "Weiß in den Stücken bei dunkel, jedes Stück bei hell auf Weiß). Ein "
                          "anderer --blend, eine andere --base oder --steps N hilft.");
}

} // namespace

editor::Bitmap generate(const FillMaterial& material, const editor::FillSettings& settings,
                        int steps, std::uint64_t seed) {
    if (steps <= 0 && settings.kind == editor::FillKind::Anywhere) {
        throw FillError(QStringLiteral("Eine zufällige Füllung braucht eine Schrittzahl."));
    }
    editor::Bitmap texture = material.texture;
    editor::Bitmap piece;
    editor::RandomSource random(seed);
    UnattendedHost host(settings);
    std::vector<const editor::Bitmap*> taking;
    for (const editor::Bitmap& slot : material.pieces) {
        taking.push_back(&slot);
    }
    int paintCount = 10; // nobody keeps snapshots here
    editor::RandomFill fill(texture, piece, random, host, std::move(taking), steps);
    // A window's user stops a fill that makes no progress; here nobody would.
    if (steps <= 0) {
        fill.stopWhenStalled();
    }
    fill.run(paintCount);
    if (fill.stalled()) {
        throw FillError(QStringLiteral("Die Füllung kommt nicht voran: ") +
                        stallReason(settings.blend));
    }
    return texture;
}

} // namespace fill
