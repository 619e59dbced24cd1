/*
 * Checks ToggleButton groups. Buttons that share a non-zero group index under one parent act as a
 * radio set, and setting one down raises the others without logging events. Group 0 buttons stay
 * independent. allowAllUp is shared by the whole group, decides whether the down member may go up,
 * and is handed over when a button joins.
 */
#include "WidgetsFixture.h"

#include "widgets/ToggleButton.h"

using widgets::BevelCut;
using widgets::ToggleButton;
using widgets::ToggleState;

namespace {

class ToggleGroupTest : public WidgetsFixture {
protected:
    // Members of one group in child order; the first starts down.
    std::vector<ToggleButton*> group(int size, int groupIndex, bool allowAllUp) {
        std::vector<ToggleButton*> members;
        for (int i = 0; i < size; ++i) {
            members.push_back(add<ToggleButton>());
            members.back()->setGroupIndex(groupIndex);
            log_.attach(*members.back(), std::string(1, static_cast<char>('a' + i)));
        }
        members.front()->setAllowAllUp(allowAllUp);
        members.front()->setChecked(true);
        return members;
    }

    static void expectUp(const ToggleButton& b) {
        EXPECT_FALSE(b.isChecked());
        EXPECT_EQ(b.state(), ToggleState::Up);
        EXPECT_EQ(b.bevelInner(), BevelCut::Raised);
    }
    static void expectDown(const ToggleButton& b) {
        EXPECT_TRUE(b.isChecked());
        EXPECT_EQ(b.state(), ToggleState::Exclusive);
        EXPECT_EQ(b.bevelInner(), BevelCut::Lowered);
    }

    EventLog log_;
};

TEST_F(ToggleGroupTest, StartsUpOutsideAnyGroupWithButtonLook) {
    const auto* b = add<ToggleButton>();
    expectUp(*b);
    EXPECT_EQ(b->groupIndex(), 0);
    EXPECT_FALSE(b->allowAllUp());
    EXPECT_TRUE(b->parentColor());
    EXPECT_EQ(b->bevelOuter(), BevelCut::Lowered);
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
}

TEST_F(ToggleGroupTest, ClickingMembersOfAGroupWithoutAllowAllUp) {
    const auto g = group(3, 1, false);

    click(g[0]);
    expectDown(*g[0]);
    click(g[1]);
    expectDown(*g[1]);
    expectUp(*g[0]);
    expectUp(*g[2]);

    // Without allowAllUp the group keeps one member down, so unchecking the down member is
    // refused. The log likewise shows that a click on the already down member a leaves it down.
    g[1]->setChecked(false);
    expectDown(*g[1]);
    EXPECT_EQ(log_.entries,
              (std::vector<std::string>{"a mousedown sunken down", "a click sunken down",
                                        "a mouseup sunken down", "b mousedown raised up",
                                        "b click sunken down", "b mouseup sunken down"}));
}

TEST_F(ToggleGroupTest, ClickingTheDownMemberOfAGroupWithAllowAllUpReleasesIt) {
    const auto g = group(2, 2, true);
    EXPECT_TRUE(g[1]->allowAllUp());

    click(g[0]);
    expectUp(*g[0]);
    expectUp(*g[1]);
    EXPECT_EQ(log_.entries.at(1), "a click sunken up");
}

TEST_F(ToggleGroupTest, AssigningDownReleasesTheOtherMemberWithoutClicks) {
    const auto g = group(3, 1, false);
    g[2]->setChecked(true);
    expectUp(*g[0]);
    expectUp(*g[1]);
    expectDown(*g[2]);
    EXPECT_TRUE(log_.entries.empty());
}

// With group index 0 both buttons may be down at once. Two clicks on a bring it back down, and b
// never follows.
TEST_F(ToggleGroupTest, GroupZeroNeverNotifies) {
    auto* a = add<ToggleButton>();
    auto* b = add<ToggleButton>();
    a->setChecked(true);
    b->setChecked(true);
    click(a);
    click(a);
    EXPECT_TRUE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
}

TEST_F(ToggleGroupTest, NotificationReachesOnlyTheSameGroupOfTheSameParent) {
    const auto g = group(2, 4, false);
    const auto otherGroup = group(1, 7, false);
    // stranger shares group 4 but has another parent, so it stays down beside g[0] and is
    // untouched when g[1] goes down.
    auto* stranger = add<ToggleButton>(new QWidget(&window_));
    stranger->setGroupIndex(4);
    stranger->setChecked(true);
    expectDown(*g[0]);

    g[1]->setChecked(true);
    expectUp(*g[0]);
    expectDown(*otherGroup[0]);
    expectDown(*stranger);
}

TEST_F(ToggleGroupTest, AllowAllUpWriterRules) {
    auto* loner = add<ToggleButton>();
    // Outside a group the flag cannot be cleared; inside one, clearing it on any member clears it
    // for all.
    loner->setAllowAllUp(false);
    EXPECT_TRUE(loner->allowAllUp());

    const auto g = group(3, 3, true);
    g[1]->setAllowAllUp(false);
    for (const auto* member : g)
        EXPECT_FALSE(member->allowAllUp());

    // Leaving the group allows all up again.
    g[0]->setGroupIndex(0);
    EXPECT_TRUE(g[0]->allowAllUp());
    g[0]->setChecked(false);
    expectUp(*g[0]);
}

TEST_F(ToggleGroupTest, JoiningAGroupReleasesItsDownMemberAndHandsOverAllowAllUp) {
    const auto g = group(2, 5, false);
    auto* joiner = add<ToggleButton>();
    joiner->setAllowAllUp(true);
    joiner->setChecked(true);

    // Joining group 5 while down raises the group's down member, and the joiner's allowAllUp
    // passes to every member.
    joiner->setGroupIndex(5);
    expectUp(*g[0]);
    expectDown(*joiner);
    EXPECT_TRUE(g[0]->allowAllUp());
    EXPECT_TRUE(g[1]->allowAllUp());
}

TEST_F(ToggleGroupTest, OtherChildrenOfTheParentIgnoreTheNotification) {
    auto* plain = add<widgets::BevelPanel>();
    const auto g = group(2, 6, false);
    g[1]->setChecked(true);
    expectUp(*g[0]);
    // The BevelPanel sibling keeps an inner bevel of None, so the group notification left it
    // alone.
    EXPECT_EQ(plain->bevelInner(), BevelCut::None);
}

} // namespace
