// The random fill held against a second, deliberately plain account of its rules: the same
// draws from the same seed, the placement cut and wrapped step by step, every pixel blended
// one at a time. Both runs report to hosts with the same script, and must tell them the same.
#include "editor/fill/RandomFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using editor::Bitmap;
using editor::BlendMode;
using editor::Color;
using editor::FillKind;
using editor::FillSettings;
using editor::OrientationMode;
using editor::PaintPart;
using editor::RandomSource;

namespace {

// The script both runs follow: the settings of every pass, a change from one pass on, and the
// "click" that ends a run after so many passes. Records what the run told it.
class ScriptedHost : public editor::FillHost {
public:
    ScriptedHost(FillSettings first, std::optional<FillSettings> later, int changeAt, int passCap)
        : first_(first), later_(later), changeAt_(changeAt), passCap_(passCap) {}

    // Switches to `later` once `passes_` reaches `changeAt_`. Since `afterPass` raises the count,
    // with `changeAt_` 40 the first 40 passes read `first_` and the 41st pass onward reads
    // `later_`.
    FillSettings settings() override { return later_ && passes_ >= changeAt_ ? *later_ : first_; }
    bool running() override { return running_; }
    void stop() override {
        running_ = false;
        log_.push_back("stop");
    }
    // Reaching the cap clears `running_` without logging "stop", so a run ended by the script and
    // one ended by the fill itself leave different logs.
    void afterPass() override {
        ++passes_;
        if (passes_ == passCap_) {
            running_ = false;
        }
    }
    // Each part becomes one line with its texture position, piece position and size, so two logs
    // match only if both runs cut and wrapped identically and in the same order.
    void painted(const PaintPart& p) override {
        std::ostringstream out;
        out << "paint (" << p.x << "," << p.y << ") from (" << p.u << "," << p.v << ") " << p.w
            << "x" << p.h;
        log_.push_back(out.str());
    }
    void snapshotDue() override { log_.push_back("snapshot"); }

    int passes() const { return passes_; }
    const std::vector<std::string>& log() const { return log_; }

private:
    FillSettings first_;
    std::optional<FillSettings> later_;
    int changeAt_;
    int passCap_;
    bool running_ = true;
    int passes_ = 0;
    std::vector<std::string> log_;
};

// The piece for an orientation code: copy or transpose, then mirror (code mod 4: 1 left-right,
// 2 top-bottom, 3 both), read off pixel by pixel.
Bitmap oriented(const Bitmap& slot, int code) {
    // Codes 4 to 7 transpose, swapping width and height. A 5 × 3 slot with code 5 gives a 3 × 5
    // piece whose pixel (i, j) is slot pixel (j, 2 - i): the mirror works on the piece's own
    // columns before the transposed read.
    const bool turned = code >= 4;
    const int pw = turned ? slot.height() : slot.width();
    const int ph = turned ? slot.width() : slot.height();
    Bitmap piece(pw, ph);
    for (int j = 0; j < ph; ++j) {
        for (int i = 0; i < pw; ++i) {
            const int bi = code & 1 ? pw - 1 - i : i;
            const int bj = code & 2 ? ph - 1 - j : j;
            piece.setPixel(i, j, turned ? slot.pixel(bj, bi) : slot.pixel(bi, bj));
        }
    }
    return piece;
}

// Steps through a run pass by pass with the same draws as the fill under test: slot, then
// orientation, then position. The placement is cut at the texture edges and, when seamless,
// wrapped to the opposite edges in separate parts. Every event goes to the same host interface, so
// any divergence in draw count, placement or blending shows up in the log or the pixels.
class ReferenceFill {
public:
    ReferenceFill(Bitmap& texture, Bitmap& piece, RandomSource& random, editor::FillHost& host,
                  const std::vector<Bitmap>& slots, int steps)
        : texture_(texture), piece_(piece), random_(random), host_(host), steps_(steps) {
        // Slots with a zero side never take part. The empty `Bitmap()` from `smallSlots` is
        // dropped here, while the fill under test is handed every slot, so both must skip it
        // alike.
        for (const Bitmap& slot : slots) {
            if (slot.width() >= 1 && slot.height() >= 1) {
                list_.push_back(&slot);
            }
        }
    }

    // `paintCount` is kept by pointer because `paint` updates it. The closing snapshot fires only
    // for a non-zero count: a run that just snapshotted at its tenth paint (count 0) gets none,
    // while a suspended count of 10 always gets one.
    void run(int& paintCount) {
        paintCount_ = &paintCount;
        while (host_.running() && !list_.empty()) {
            pass();
        }
        if (paintCount > 0) {
            host_.snapshotDue();
        }
    }

private:
    void pass() {
        const FillSettings s = host_.settings();
        // Draw order per pass: the slot index; then an orientation code, drawn only under Mirror
        // (0 or 1, left-right mirror only) or Rotate (0 to 7); then x and y, drawn only for kinds
        // other than Remaining.
        const Bitmap& slot = *list_[static_cast<std::size_t>(random_.below(int(list_.size())))];
        int code = 0;
        if (s.orientation == OrientationMode::Mirror) {
            code = random_.below(2);
        } else if (s.orientation == OrientationMode::Rotate) {
            code = random_.below(8);
        }
        piece_ = oriented(slot, code);
        const int tw = texture_.width();
        const int th = texture_.height();
        // Remaining draws no position and works from the scan cursor.
        int x = scanX_;
        int y = scanY_;
        if (s.kind != FillKind::Remaining) {
            x = random_.below(tw);
            y = random_.below(th);
        }
        // Anywhere places without looking; the other kinds need the base colour at the chosen
        // point. Misses in a row are tolerated up to (tw × th) / 100 by integer division. On 23 ×
        // 17 = 391 pixels that is 3, so the fourth consecutive miss stops the run; under 100
        // pixels the first miss does.
        if (s.kind != FillKind::Anywhere && texture_.pixel(x, y) != s.base) {
            ++misses_;
            if ((tw * th) / 100 < misses_) {
                host_.stop();
            }
        } else {
            // A placement resets the streak, so only consecutive misses count toward the limit.
            misses_ = 0;
            format(x, y, piece_.width(), piece_.height(), s);
            // `steps_` counts placements only, and 0 means no limit. Reaching it stops the host,
            // but the pass still finishes, including the cursor scan and `afterPass`.
            if (steps_ > 0) {
                --steps_;
                if (steps_ == 0) {
                    host_.stop();
                }
            }
        }
        // The cursor advances after every Remaining pass, hit or miss. It stops at the first
        // base-coloured pixel at or after its position, so if the piece left that pixel in the
        // base colour the cursor stays put and the next pass tries the same point.
        if (s.kind == FillKind::Remaining) {
            scan(s.base);
        }
        host_.afterPass();
    }

    // Walks row by row from the cursor; running off the last row means no base pixel is left, and
    // the run is stopped.
    void scan(Color base) {
        while (scanY_ < texture_.height()) {
            if (texture_.pixel(scanX_, scanY_) == base) {
                break;
            }
            ++scanX_;
            if (scanX_ == texture_.width()) {
                scanX_ = 0;
                ++scanY_;
            }
        }
        if (scanY_ >= texture_.height()) {
            host_.stop();
        }
    }

    // Centres the piece on (xx, yy), rounding its left and top half down, then cuts it to the
    // texture. For w = 5 on a 23-wide texture, xx = 1 gives x0 = -1, so sx = 1, x0 = 0, cw = 4; xx
    // = 22 gives x0 = 20 > 18, so cw = 3.
    void format(int xx, int yy, int w, int h, const FillSettings& s) {
        const int tw = texture_.width();
        const int th = texture_.height();
        int x0 = xx - w / 2;
        int y0 = yy - h / 2;
        int sx = 0;
        int sy = 0;
        int cw = w;
        int ch = h;
        if (x0 < 0) {
            sx = -x0;
            x0 = 0;
            cw = w - sx;
        }
        if (y0 < 0) {
            sy = -y0;
            y0 = 0;
            ch = h - sy;
        }
        if (x0 > tw - w) {
            cw = tw - x0;
        }
        if (y0 > th - h) {
            ch = th - y0;
        }
        paint({x0, y0, sx, sy, cw, ch}, s.blend);
        // Without seamless, the cut-off columns and rows are simply lost.
        if (!s.seamless) {
            return;
        }
        // A left cut (x0 = 0) wraps piece columns from 0 onto the right edge: w = 5, cw = 4 on tw
        // = 23 puts column 0 at dx = 22. A right cut wraps columns from cw onto the left edge: x0
        // = 20, cw = 3 puts columns 3 and 4 at 0 and 1. Rows work the same way.
        const int dx = x0 == 0 ? tw - w + cw : 0;
        const int su = x0 == 0 ? 0 : cw;
        const int dy = y0 == 0 ? th - h + ch : 0;
        const int sv = y0 == 0 ? 0 : ch;
        if (cw < w) {
            paint({dx, y0, su, sy, w - cw, ch}, s.blend);
        }
        if (ch < h) {
            paint({x0, dy, sx, sv, cw, h - ch}, s.blend);
        }
        // When both directions are cut, the corner block goes to the diagonally opposite corner.
        if (cw < w && ch < h) {
            paint({dx, dy, su, sv, w - cw, h - ch}, s.blend);
        }
    }

    // Places outside the texture, or whose source lies outside the piece, stay as they are.
    void paint(const PaintPart& p, BlendMode mode) {
        for (int j = 0; j < p.h; ++j) {
            for (int i = 0; i < p.w; ++i) {
                const int tx = p.x + i;
                const int ty = p.y + j;
                const int pu = p.u + i;
                const int pv = p.v + j;
                if (tx < 0 || ty < 0 || tx >= texture_.width() || ty >= texture_.height() ||
                    pu < 0 || pv < 0 || pu >= piece_.width() || pv >= piece_.height()) {
                    continue;
                }
                const Color d = texture_.pixel(tx, ty);
                const Color c = piece_.pixel(pu, pv);
                // Darker and Lighter compare luminance strictly, so on a tie the texture keeps its
                // pixel.
                if (mode == BlendMode::Copy ||
                    (mode == BlendMode::Darker && editor::luminance(c) < editor::luminance(d)) ||
                    (mode == BlendMode::Lighter && editor::luminance(c) > editor::luminance(d))) {
                    texture_.setPixel(tx, ty, c);
                }
            }
        }
        // Reported once per part, even when the blend changed no pixel or some pixels were
        // skipped.
        host_.painted(p);
        // A count of 10 stays frozen, which suspends the periodic snapshots. Otherwise it climbs
        // from 0 to 9 and wraps, and the wrap from 9 to 0 asks for a snapshot.
        if (*paintCount_ < 10) {
            *paintCount_ = (*paintCount_ + 1) % 10;
            if (*paintCount_ == 0) {
                host_.snapshotDue();
            }
        }
    }

    Bitmap& texture_;
    Bitmap& piece_;
    RandomSource& random_;
    editor::FillHost& host_;
    // Points into the caller's slot vector, which must outlive the run.
    std::vector<const Bitmap*> list_;
    // Placements still allowed; 0 means unlimited.
    int steps_;
    // Set by `run` before any pass, so `paint` is reached only through it.
    int* paintCount_ = nullptr;
    // Length of the current streak of misses.
    int misses_ = 0;
    // Scan cursor for Remaining, starting at (0, 0); the first Remaining pass checks that point
    // before any scan has run.
    int scanX_ = 0;
    int scanY_ = 0;
};

// Colours with ties in luminance (0x0000FF and 0x4C4C4C are both 76, black and 0x010000 both
// 0), so the strict comparisons of the blend modes matter.
constexpr Color kPalette[] = {0xFFFFFF, 0x000000, 0x010000, 0x0000FF, 0x4C4C4C,
                              0x808080, 0x7F7F7F, 0x00FF00, 0xFF0000, 0x00FFFF};

// A picture of palette colours; `baseShare` in 8 of its pixels are `base`.
Bitmap scattered(int w, int h, std::uint64_t seed, Color base, int baseShare) {
    // `below(8) < baseShare` decides each pixel, and only the other pixels draw a palette index.
    // The palette itself holds white and 0x808080, so the share of `base` pixels can end up above
    // `baseShare` in 8.
    RandomSource random(seed, 3);
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool free = random.below(8) < baseShare;
            b.setPixel(x, y, free ? base : kPalette[random.below(int(std::size(kPalette)))]);
        }
    }
    return b;
}

// A white texture with a grey band and a grey column: misses for the free kinds, a scan that
// has to step over taken points.
Bitmap banded(int w, int h) {
    Bitmap b(w, h);
    b.setBrushColor(0x808080);
    b.fillRect({0, h / 3, w, h / 3 + 2});
    b.fillRect({w / 2, 0, w / 2 + 1, h});
    return b;
}

std::vector<Bitmap> smallSlots() {
    // Odd sizes make w / 2 and h / 2 round down. The empty bitmap must be skipped by both runs,
    // and the 1 × 4 slot with share 0 draws every pixel from the palette.
    return {scattered(5, 3, 1, editor::white, 2), Bitmap(), scattered(1, 4, 2, editor::white, 0),
            scattered(3, 3, 3, editor::white, 1)};
}

// Wider than the texture one way, taller once turned.
std::vector<Bitmap> largeSlots() {
    // 45 is wider than the 30-wide texture of the large cases, and 25 is taller than its 17 rows;
    // turned, the 45 × 6 slot becomes 6 × 45.
    return {scattered(45, 6, 4, editor::white, 1), scattered(4, 25, 5, editor::white, 1)};
}

// One parameterised run. `steps` 0 means no limit, a `paintCount` of 10 starts with snapshots
// suspended, and `passCap` ends the run from outside after that many passes. `later` takes over
// from pass `changeAt` + 1.
struct Case {
    std::string name;
    FillSettings settings;
    Bitmap texture;
    std::vector<Bitmap> slots;
    int steps = 0;
    int paintCount = 0;
    int passCap = 300;
    std::optional<FillSettings> later{};
    int changeAt = 0;
};

std::string nameOf(FillKind k) {
    return k == FillKind::Anywhere ? "anywhere" : k == FillKind::Free ? "free" : "remaining";
}
std::string nameOf(OrientationMode m) {
    return m == OrientationMode::None     ? "plain"
           : m == OrientationMode::Mirror ? "mirror"
                                          : "rotate";
}
std::string nameOf(BlendMode b) {
    return b == BlendMode::Copy ? "copy" : b == BlendMode::Darker ? "darker" : "lighter";
}

// The settings the reference covers; every later setting stays at its default.
FillSettings settingsOf(FillKind kind, OrientationMode orientation, bool seamless, BlendMode blend,
                        Color base) {
    FillSettings settings;
    settings.kind = kind;
    settings.orientation = orientation;
    settings.seamless = seamless;
    settings.blend = blend;
    settings.base = base;
    return settings;
}

// Every kind, orientation, blend and seamless choice: 3 × 3 × 3 × 2 = 54 cases, each on the banded
// 23 × 17 texture with white as base.
std::vector<Case> everySetting() {
    std::vector<Case> cases;
    for (FillKind kind : {FillKind::Anywhere, FillKind::Free, FillKind::Remaining}) {
        for (OrientationMode o :
             {OrientationMode::None, OrientationMode::Mirror, OrientationMode::Rotate}) {
            for (BlendMode blend : {BlendMode::Copy, BlendMode::Darker, BlendMode::Lighter}) {
                for (bool seamless : {true, false}) {
                    Case c;
                    c.name = nameOf(kind) + "_" + nameOf(o) + "_" + nameOf(blend) +
                             (seamless ? "_seamless" : "_clipped");
                    c.settings = settingsOf(kind, o, seamless, blend, editor::white);
                    c.texture = banded(23, 17);
                    c.slots = smallSlots();
                    // Counting for the free kinds, suspended for the plain fill, as a window
                    // starts them.
                    c.paintCount = kind == FillKind::Anywhere ? 10 : 0;
                    cases.push_back(std::move(c));
                }
            }
        }
    }
    return cases;
}

// Cases outside that grid: pieces larger than the texture, a scattered texture with a grey base, a
// step limit, a texture too small to tolerate misses, and settings that change mid-run.
std::vector<Case> specialCases() {
    std::vector<Case> cases;
    for (FillKind kind : {FillKind::Anywhere, FillKind::Free, FillKind::Remaining}) {
        for (bool seamless : {true, false}) {
            Case large;
            large.name =
                "piece_larger_than_texture_" + nameOf(kind) + (seamless ? "_seamless" : "");
            large.settings =
                settingsOf(kind, OrientationMode::Rotate, seamless, BlendMode::Copy, editor::white);
            large.texture = scattered(30, 17, 6, editor::white, 6);
            large.slots = largeSlots();
            cases.push_back(std::move(large));
        }
        for (BlendMode blend : {BlendMode::Copy, BlendMode::Darker, BlendMode::Lighter}) {
            Case loaded;
            loaded.name = "loaded_texture_grey_base_" + nameOf(kind) + "_" + nameOf(blend);
            loaded.settings = settingsOf(kind, OrientationMode::Mirror, true, blend, 0x808080);
            loaded.texture = scattered(64, 48, 7, 0x808080, 2);
            loaded.slots = smallSlots();
            cases.push_back(std::move(loaded));
        }
    }
    Case limited;
    limited.name = "step_limit_counts_placements";
    limited.settings =
        settingsOf(FillKind::Free, OrientationMode::Rotate, true, BlendMode::Copy, editor::white);
    limited.texture = banded(23, 17);
    limited.slots = smallSlots();
    limited.steps = 7;
    cases.push_back(std::move(limited));

    Case tiny;
    // 9 × 9 = 81 pixels, so 81 / 100 = 0 misses are tolerated.
    tiny.name = "under_100_pixels_first_miss_ends";
    tiny.settings =
        settingsOf(FillKind::Free, OrientationMode::None, true, BlendMode::Copy, editor::white);
    tiny.texture = banded(9, 9);
    tiny.slots = smallSlots();
    cases.push_back(std::move(tiny));

    Case changed;
    changed.name = "settings_read_at_every_pass";
    changed.settings = settingsOf(FillKind::Anywhere, OrientationMode::None, true,
                                  BlendMode::Darker, editor::white);
    changed.later =
        settingsOf(FillKind::Remaining, OrientationMode::Rotate, false, BlendMode::Copy, 0x808080);
    // The Remaining kind takes over at pass 41 with its cursor still at (0, 0), since the Anywhere
    // passes before it never scanned.
    changed.changeAt = 40;
    changed.texture = banded(23, 17);
    changed.slots = smallSlots();
    cases.push_back(std::move(changed));
    return cases;
}

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Returns the first event where the logs differ, padding the shorter one with "(nothing)". It
// returns an empty string when they agree, so a failure names the exact event.
std::string firstDifference(const std::vector<std::string>& actual,
                            const std::vector<std::string>& expected) {
    for (std::size_t k = 0; k < std::max(actual.size(), expected.size()); ++k) {
        const std::string a = k < actual.size() ? actual[k] : "(nothing)";
        const std::string e = k < expected.size() ? expected[k] : "(nothing)";
        if (a != e) {
            return "event " + std::to_string(k) + ": " + a + ", reference: " + e;
        }
    }
    return {};
}

// The reference keeps the plain count, where 10 means "snapshots wait for the end".
editor::PaintCounter counterAt(int count) {
    editor::PaintCounter counter;
    if (count >= 10) {
        counter.restart(editor::SnapshotCadence::AtEnd);
    }
    // The `count < 10` condition skips the counting loop for the suspended counter.
    for (int k = 0; k < count && count < 10; ++k) {
        counter.countPaint();
    }
    return counter;
}

// Maps the counter back to the reference's plain number so the two counts can be compared.
int countOf(const editor::PaintCounter& counter) {
    return counter.cadence() == editor::SnapshotCadence::AtEnd ? 10 : counter.paints();
}

class AgainstReference : public ::testing::TestWithParam<Case> {};

// For each of four seeds, both runs start from fresh copies of the case and the same seed.
// Afterwards every event, the pass count, both bitmaps, the paint count and the next draw must
// match; equal next draws mean both runs consumed the same number of draws.
TEST_P(AgainstReference, SameDrawsSameEventsSameTexture) {
    const Case& c = GetParam();
    int paints = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Bitmap texture = c.texture;
        Bitmap piece;
        RandomSource random(seed);
        ScriptedHost host(c.settings, c.later, c.changeAt, c.passCap);
        // The fill under test gets every slot, empty ones included.
        std::vector<const Bitmap*> taking;
        for (const Bitmap& slot : c.slots) {
            taking.push_back(&slot);
        }
        editor::PaintCounter paintCounter = counterAt(c.paintCount);
        editor::RandomFill(texture, piece, random, host, taking, c.steps).run(paintCounter);
        const int paintCount = countOf(paintCounter);

        Bitmap expectedTexture = c.texture;
        Bitmap expectedPiece;
        RandomSource expectedRandom(seed);
        ScriptedHost expectedHost(c.settings, c.later, c.changeAt, c.passCap);
        int expectedPaintCount = c.paintCount;
        ReferenceFill(expectedTexture, expectedPiece, expectedRandom, expectedHost, c.slots,
                      c.steps)
            .run(expectedPaintCount);

        EXPECT_EQ(firstDifference(host.log(), expectedHost.log()), "");
        EXPECT_EQ(host.passes(), expectedHost.passes());
        EXPECT_TRUE(texture == expectedTexture);
        EXPECT_TRUE(piece == expectedPiece);
        EXPECT_EQ(paintCount, expectedPaintCount);
        EXPECT_EQ(random.next(), expectedRandom.next()) << "the runs drew different amounts";
        // Summed over all seeds, so a case that never places anything is caught below.
        paints += int(std::count_if(host.log().begin(), host.log().end(),
                                    [](const std::string& e) { return e.starts_with("paint"); }));
    }
    EXPECT_GT(paints, 0) << "no seed placed anything: the case tests nothing";
}

// Test names come from the case names.
INSTANTIATE_TEST_SUITE_P(EverySetting, AgainstReference, ::testing::ValuesIn(everySetting()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Special, AgainstReference, ::testing::ValuesIn(specialCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
