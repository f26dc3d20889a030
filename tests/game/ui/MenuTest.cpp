/*
 * Drives a three-entry menu by direct presses, pointer movement, submit and cancel, and checks
 * which events come out and which entry ends up selected. The fixture adds the entries to the menu
 * before the first step and logs clicks and selections through listeners on the menu. Tests then
 * act on the menu, on an entry or on the fixture's event system, and compare the log or the
 * current selection.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/ui/Menu.h"
#include "game/ui/MenuEntry.h"
#include "tests/engine/ui/UiFixture.h"

namespace corvid::UI {
namespace {

/// A column of three menu entries, recording the menu's events as (kind, index).
class MenuTest : public rs::uitest::UiFixture {
protected:
    MenuTest() {
        menu = world.Create("Menu")->AddComponent<Menu>();
        for (int i = 0; i < 3; ++i) {
            // Entries sit at y = 500, 400 and 300, each 60 high and 200 wide. The second one
            // covers x 100 to 300 and y 400 to 460, so the hover test's point (200, 430) is its
            // centre.
            rs::Entity* e = Rect("Entry", 100, 500 - 100.0f * static_cast<float>(i), 200, 60);
            e->AddComponent<rs::Image>();
            entry[i] = e->AddComponent<MenuEntry>();
            menu->entries.emplace_back(entry[i]);
        }
        using Handler = rs::Event<Menu*, InfoEventArgs<int>>::Handler;
        // Clicks ('c') and selections ('s') go into one list, so a comparison also proves the
        // order between the two kinds.
        menu->ClickEvent.AddListener(
            Handler::BindLambda(&log, [l = &log](Menu*, InfoEventArgs<int> e) { l->emplace_back('c', e.info); }));
        menu->SelectEvent.AddListener(
            Handler::BindLambda(&log, [l = &log](Menu*, InfoEventArgs<int> e) { l->emplace_back('s', e.info); }));
        world.Step();
    }
    rs::Entity* selected() const { return events->currentSelected(); }

    Menu* menu = nullptr;
    MenuEntry* entry[3] = {};
    std::vector<std::pair<char, int>> log;
};

TEST_F(MenuTest, ClicksAndSelectionsAreReportedByIndex) {
    entry[1]->Press();
    menu->Select(2);
    events->Submit();  // submit on the selected entry clicks it
    // The press adds only ('c', 1), with no selection event, and Select(2) adds only ('s', 2),
    // with no click.
    EXPECT_EQ(log, (std::vector<std::pair<char, int>>{{'c', 1}, {'s', 2}, {'c', 2}}));
}

TEST_F(MenuTest, HoveringAnEntrySelectsIt) {
    events->PointerMove(rs::kMousePointerId, Screen(200, 430));  // over the second entry
    EXPECT_EQ(selected(), &entry[1]->entity());
    EXPECT_EQ(log, (std::vector<std::pair<char, int>>{{'s', 1}}));
}

TEST_F(MenuTest, CancelOnTheSelectedEntryRaisesItsCancelEvent) {
    int cancels = 0;
    entry[0]->onCancel.AddListener(rs::Event<>::Handler::BindLambda(&cancels, [c = &cancels] { ++*c; }));
    menu->Select(0);
    events->Cancel();
    EXPECT_EQ(cancels, 1);
}

TEST_F(MenuTest, SelectOutsideTheListIsLoggedAndSelectsNothing) {
    // The values tested are those just outside the valid range 0 to 2.
    menu->Select(-1);
    menu->Select(3);
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "Cannot select menu entry -1. Index out of bounds."));
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "Cannot select menu entry 3. Index out of bounds."));
    EXPECT_EQ(selected(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, SelectFirstAvailableSkipsLockedEntries) {
    struct Case {
        std::vector<int> locked;
        int expected;
    };
    const Case cases[] = {{{}, 0}, {{0, 1}, 2}, {{0, 2}, 1}, {{0, 1, 2}, -1}};
    for (const Case& c : cases) {
        menu->UnlockAll();
        // The menu is shared by all cases. Without clearing the selection, the last case, which
        // expects none, would still see the entry selected by the case before it.
        events->SetSelected(nullptr);
        for (int i : c.locked) menu->Lock(i);
        EXPECT_EQ(menu->SelectFirstAvailable(), c.expected);
        rs::Entity* want = c.expected < 0 ? nullptr : &entry[c.expected]->entity();
        EXPECT_EQ(selected(), want) << c.expected;
    }
}

TEST_F(MenuTest, DestroyedMenuNoLongerListensToItsEntries) {
    rs::Destroy(&menu->entity());
    world.Step();
    // The entries are not children of the menu, so they outlive it and can still be pressed.
    entry[0]->Press();
    menu = nullptr;
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(entry[0]->onClick.ListenerCount(), 0u);
}

}  // namespace
}  // namespace corvid::UI
