/*
 * Checks controls::TGroupColorButton groups: among buttons of one parent that share a non-zero
 * group index, at most one is down and all share AllowAllUp. The event log records mouse events
 * together with the state each one leaves. The fixture's group() builds members named a, b, c in
 * that log.
 */
#include "ControlsFixture.h"

#include "controls/TGroupColorButton.h"

using controls::bsExclusive;
using controls::bsUp;
using controls::TGroupColorButton;
using platform::BevelCut;

namespace {

class GroupTest : public ControlsFixture {
protected:
    // Members of one group in child order; the first starts down.
    std::vector<TGroupColorButton*> group(int size, int groupIndex, bool allowAllUp) {
        std::vector<TGroupColorButton*> members;
        for (int i = 0; i < size; ++i) {
            members.push_back(add<TGroupColorButton>());
            members.back()->setGroupIndex(groupIndex);
            log_.attach(*members.back(), std::string(1, static_cast<char>('a' + i)));
        }
        // Set on the first member only; the later tests expect every member to report the same
        // value.
        members.front()->setAllowAllUp(allowAllUp);
        members.front()->setDown(true);
        return members;
    }

    static void expectUp(const TGroupColorButton& b) {
        EXPECT_FALSE(b.Down());
        EXPECT_EQ(b.State(), bsUp);
        EXPECT_EQ(b.bevelInner(), BevelCut::Raised);
    }
    static void expectDown(const TGroupColorButton& b) {
        EXPECT_TRUE(b.Down());
        EXPECT_EQ(b.State(), bsExclusive);
        EXPECT_EQ(b.bevelInner(), BevelCut::Lowered);
    }

    EventLog log_;
};

TEST_F(GroupTest, StartsUpOutsideAnyGroupWithButtonLook) {
    const auto* b = add<TGroupColorButton>();
    expectUp(*b);
    EXPECT_EQ(b->GroupIndex(), 0);
    EXPECT_FALSE(b->AllowAllUp());
    EXPECT_TRUE(b->parentColor());
    EXPECT_EQ(b->bevelOuter(), BevelCut::Lowered);
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
}

TEST_F(GroupTest, ClickingMembersOfAGroupWithoutAllowAllUp) {
    const auto g = group(3, 1, false);

    // A down member without AllowAllUp stays down when clicked.
    click(g[0]);
    expectDown(*g[0]);
    click(g[1]);
    expectDown(*g[1]);
    expectUp(*g[0]);
    expectUp(*g[2]);

    // Without AllowAllUp a down member cannot be set up, not even from code.
    g[1]->setDown(false);
    expectDown(*g[1]);
    // Each entry records the bevel and the down state at that event; b is already down by the time
    // its click handler runs.
    EXPECT_EQ(log_.entries,
              (std::vector<std::string>{"a mousedown sunken down", "a click sunken down",
                                        "a mouseup sunken down", "b mousedown raised up",
                                        "b click sunken down", "b mouseup sunken down"}));
}

TEST_F(GroupTest, ClickingTheDownMemberOfAGroupWithAllowAllUpReleasesIt) {
    const auto g = group(2, 2, true);
    EXPECT_TRUE(g[1]->AllowAllUp());

    click(g[0]);
    expectUp(*g[0]);
    expectUp(*g[1]);
    // At click time the state is already up, but the face stays sunken from the press until
    // release.
    EXPECT_EQ(log_.entries.at(1), "a click sunken up");
}

TEST_F(GroupTest, AssigningDownReleasesTheOtherMemberWithoutClicks) {
    const auto g = group(3, 1, false);
    g[2]->setDown(true);
    expectUp(*g[0]);
    expectUp(*g[1]);
    expectDown(*g[2]);
    // setDown moves the group without producing any mouse or click events.
    EXPECT_TRUE(log_.entries.empty());
}

// In group 0 both buttons can be down at once, and clicks do not release them because AllowAllUp
// stays false there.
TEST_F(GroupTest, GroupZeroNeverNotifies) {
    auto* a = add<TGroupColorButton>();
    auto* b = add<TGroupColorButton>();
    a->setDown(true);
    b->setDown(true);
    click(a);
    click(a);
    EXPECT_TRUE(a->Down());
    EXPECT_TRUE(b->Down());
}

TEST_F(GroupTest, NotificationReachesOnlyTheSameGroupOfTheSameParent) {
    const auto g = group(2, 4, false);
    const auto otherGroup = group(1, 7, false);
    // Same group index as g, but a different parent, so the notification does not reach it.
    auto* stranger = add<TGroupColorButton>(new QWidget(&window_));
    stranger->setGroupIndex(4);
    stranger->setDown(true);
    expectDown(*g[0]);

    g[1]->setDown(true);
    expectUp(*g[0]);
    expectDown(*otherGroup[0]);
    expectDown(*stranger);
}

TEST_F(GroupTest, AllowAllUpWriterRules) {
    auto* loner = add<TGroupColorButton>();
    // Outside a group, AllowAllUp is forced to true.
    loner->setAllowAllUp(false);
    EXPECT_TRUE(loner->AllowAllUp());

    const auto g = group(3, 3, true);
    g[1]->setAllowAllUp(false);
    for (const auto* member : g)
        EXPECT_FALSE(member->AllowAllUp());

    // Leaving the group allows all up again.
    g[0]->setGroupIndex(0);
    EXPECT_TRUE(g[0]->AllowAllUp());
    g[0]->setDown(false);
    expectUp(*g[0]);
}

TEST_F(GroupTest, JoiningAGroupReleasesItsDownMemberAndHandsOverAllowAllUp) {
    const auto g = group(2, 5, false);
    auto* joiner = add<TGroupColorButton>();
    joiner->setAllowAllUp(true);
    joiner->setDown(true);

    // Joining while down releases g[0] and hands the joiner's AllowAllUp to both old members.
    joiner->setGroupIndex(5);
    expectUp(*g[0]);
    expectDown(*joiner);
    EXPECT_TRUE(g[0]->AllowAllUp());
    EXPECT_TRUE(g[1]->AllowAllUp());
}

TEST_F(GroupTest, OtherChildrenOfTheParentIgnoreTheNotification) {
    auto* plain = add<platform::Panel>();
    const auto g = group(2, 6, false);
    g[1]->setDown(true);
    expectUp(*g[0]);
    // The plain Panel sibling keeps its bevel untouched.
    EXPECT_EQ(plain->bevelInner(), BevelCut::None);
}

} // namespace
