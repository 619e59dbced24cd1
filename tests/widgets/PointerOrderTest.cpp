/*
 * Pins the order and face in which PanelButton, ToggleButton and SlotButton report mouse events,
 * as recorded in an EventLog under the name b. Each entry names the event, the face at that moment
 * and, for toggles, up or down. The tests cover plain clicks, double clicks, releases away from
 * the button for each mouse button, a release handler that sets the button down, and buttons other
 * than the three.
 */
#include "WidgetsFixture.h"

#include "widgets/PanelButton.h"
#include "widgets/SlotButton.h"
#include "widgets/ToggleButton.h"

using widgets::PanelButton;
using widgets::SlotButton;
using widgets::ToggleButton;
using Entries = std::vector<std::string>;

namespace {

class PointerOrderTest : public WidgetsFixture {
protected:
    // Adds a button of the given type and attaches it to the shared log, so every entry starts
    // with b.
    template <class Button> Button* logged() {
        auto* button = add<Button>();
        log_.attach(*button, "b");
        return button;
    }

    // Right and middle releases count only over the button: released elsewhere, the face
    // stays sunken until the next release over it.
    template <class Button> void checkReleaseOutside(Qt::MouseButton key) {
        log_.entries.clear();
        auto* b = logged<Button>();
        press(b, key, inside());
        release(b, key, outside());
        EXPECT_EQ(face(*b), "sunken");
        // Only the press was logged: the release outside produced no entry and left the face
        // sunken. A click over the button then adds two entries, three in all, and raises the
        // face.
        EXPECT_EQ(log_.entries.size(), 1u);
        click(b, key);
        EXPECT_EQ(face(*b), "raised");
        EXPECT_EQ(log_.entries.size(), 3u);
    }

    EventLog log_;
};

// A PanelButton's click arrives between press and release, while its face is sunken.
TEST_F(PointerOrderTest, ColorButtonClicksWhileSunkenAndReleasesRaised) {
    auto* b = logged<PanelButton>();
    click(b);
    EXPECT_EQ(log_.entries, (Entries{"b mousedown raised", "b click sunken", "b mouseup raised"}));
}

TEST_F(PointerOrderTest, DoubleClickTogglesOnceAndSeesTheToggledState) {
    auto* b = logged<ToggleButton>();
    b->setAllowAllUp(true);
    doubleClick(b);
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(log_.entries,
              (Entries{"b mousedown raised up", "b click sunken down", "b mouseup sunken down",
                       "b dbl sunken down", "b mousedown sunken down", "b mouseup sunken down"}));
}

// The doubleClicked handler grabs the mouse for a dialog while the double click is still under
// way. The next click must still act as a fresh click and toggle the button up.
TEST_F(PointerOrderTest, ADoubleClickWhoseReleaseWentElsewhereLeavesTheNextClickAlone) {
    auto* b = logged<ToggleButton>();
    b->setAllowAllUp(true);
    QWidget dialog(&window_);
    QObject::connect(b, &ToggleButton::doubleClicked, [&dialog] { dialog.grabMouse(); });
    doubleClick(b);
    dialog.releaseMouse();
    log_.entries.clear();

    click(b);
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(log_.entries,
              (Entries{"b mousedown sunken down", "b click sunken up", "b mouseup sunken up"}));
}

// A left press released outside raises the face again but neither toggles the button nor logs a
// click.
TEST_F(PointerOrderTest, LeftReleaseOutsideOnlyReleases) {
    auto* b = logged<ToggleButton>();
    press(b, Qt::LeftButton, inside());
    release(b, Qt::LeftButton, outside());
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(face(*b), "raised");
    EXPECT_EQ(log_.entries, (Entries{"b mousedown raised up", "b mouseup sunken up"}));
}

class ReleaseOutside : public PointerOrderTest,
                       public testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(ReleaseOutside, DoesNotReachTheButton) {
    checkReleaseOutside<PanelButton>(GetParam());
    checkReleaseOutside<ToggleButton>(GetParam());
    checkReleaseOutside<SlotButton>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(PointerOrderTest, ReleaseOutside,
                         testing::Values(Qt::RightButton, Qt::MiddleButton),
                         [](const testing::TestParamInfo<Qt::MouseButton>& info) {
                             return std::string(info.param == Qt::RightButton ? "right" : "middle");
                         });

// A right click sets the button down in its released handler; the face then shows sunken rather
// than springing back up.
TEST_F(PointerOrderTest, ReleaseHandlerAssigningDownDecidesTheFace) {
    auto* b = logged<SlotButton>();
    QObject::connect(b, &SlotButton::released, [b] { b->setChecked(true); });
    click(b, Qt::RightButton);
    EXPECT_TRUE(b->isChecked());
    EXPECT_EQ(face(*b), "sunken");
}

TEST_F(PointerOrderTest, PressesOtherThanTheThreeButtonsAreIgnored) {
    auto* b = logged<ToggleButton>();
    click(b, Qt::BackButton);
    EXPECT_TRUE(log_.entries.empty());
    EXPECT_EQ(face(*b), "raised");
}

} // namespace
