/*
 * Checks a BevelPanel's defaults, that its colour value reads back exactly as set, that a child
 * PanelButton follows its parent's colour until it gets one of its own, and which events a double
 * click raises on a plain panel, in what order.
 */
#include "WidgetsFixture.h"

#include "widgets/BevelPanel.h"
#include "widgets/PanelButton.h"

#include <QImage>

using widgets::BevelPanel;

namespace {

using BevelPanelTest = WidgetsFixture;

TEST_F(BevelPanelTest, Defaults) {
    BevelPanel panel;
    EXPECT_EQ(panel.size(), QSize(185, 41));
    EXPECT_EQ(panel.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(panel.alignment(), Qt::AlignHCenter);
    EXPECT_FALSE(panel.parentColor());
}

TEST_F(BevelPanelTest, ColorValueRoundTripsExactly) {
    BevelPanel panel;
    for (const editor::Rgb c : {editor::black, editor::white, editor::rgb(0x563412),
                                editor::rgb(0xFF0000), editor::rgb(0x0000FF)}) {
        panel.setColorValue(c);
        EXPECT_EQ(panel.colorValue(), c);
    }
}

TEST_F(BevelPanelTest, ParentColorFollowsTheParentPanelUntilAColourIsSet) {
    auto* parent = add<BevelPanel>();
    parent->resize(120, 60);
    auto* button = add<widgets::PanelButton>(parent);
    button->move(10, 10);
    parent->setColorValue(editor::rgb(0xC04020));
    EXPECT_EQ(button->colorValue(), editor::rgb(0xC04020));

    // Giving the button its own colour turns parentColor off, so the parent's later change reaches
    // neither colorValue nor the painted face at (30, 11).
    button->setColorValue(editor::rgb(0x80FF00));
    EXPECT_FALSE(button->parentColor());
    parent->setColorValue(editor::rgb(0x101010));
    EXPECT_EQ(button->colorValue(), editor::rgb(0x80FF00));
    EXPECT_EQ(button->grab().toImage().pixelColor(30, 11), QColor(0x80, 0xFF, 0x00));
}

TEST_F(BevelPanelTest, PlainPanelDoubleClickFiresDblClickWithoutASecondClick) {
    auto* panel = add<BevelPanel>();
    EventLog log;
    log.attach(*panel, "p");
    // The first press already yields the click; the double-click press raises dbl and then its own
    // mousedown, but no second click.
    doubleClick(panel);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"p mousedown raised", "p click raised", "p mouseup raised",
                                        "p dbl raised", "p mousedown raised", "p mouseup raised"}));
}

} // namespace
