/*
 * Checks platform::Panel's defaults, exact colour round trips, colour inheritance by a child
 * PanelButton, and the order of events in a double click.
 */
#include "ControlsFixture.h"

#include "controls/PanelButton.h"
#include "platform/Panel.h"

#include <QImage>

using platform::Panel;

namespace {

using PanelTest = ControlsFixture;

TEST_F(PanelTest, Defaults) {
    Panel panel;
    EXPECT_EQ(panel.size(), QSize(185, 41));
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel.alignment(), Qt::AlignHCenter);
    EXPECT_FALSE(panel.parentColor());
}

TEST_F(PanelTest, ColorValueRoundTripsExactly) {
    Panel panel;
    for (const editor::Color c : {0x000000u, 0xFFFFFFu, 0x123456u, 0x0000FFu, 0xFF0000u}) {
        panel.setColorValue(c);
        EXPECT_EQ(panel.colorValue(), c);
    }
}

TEST_F(PanelTest, ParentColorFollowsTheParentPanelUntilAColourIsSet) {
    auto* parent = add<Panel>();
    parent->resize(120, 60);
    // The button follows the parent's colour for as long as its own parentColor stays set.
    auto* button = add<controls::PanelButton>(parent);
    button->move(10, 10);
    parent->setColorValue(0x2040C0);
    EXPECT_EQ(button->colorValue(), 0x2040C0u);

    button->setColorValue(0x00FF80);
    EXPECT_FALSE(button->parentColor());
    parent->setColorValue(0x101010);
    EXPECT_EQ(button->colorValue(), 0x00FF80u);
    // Colour values keep red in the low byte: 0x00FF80 paints as red 0x80, green 0xFF, blue 0x00.
    EXPECT_EQ(button->grab().toImage().pixelColor(30, 11), QColor(0x80, 0xFF, 0x00));
}

TEST_F(PanelTest, PlainPanelDoubleClickFiresDblClickWithoutASecondClick) {
    auto* panel = add<Panel>();
    EventLog log;
    log.attach(*panel, "p");
    doubleClick(panel);
    // The second press of a double click produces the dbl event instead of a second click.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"p mousedown raised", "p click raised", "p mouseup raised",
                                        "p dbl raised", "p mousedown raised", "p mouseup raised"}));
}

} // namespace
