// The title screen between runs, in the real TitleScreen scene: the save file read into the menus and rune
// trees and written back, runes bought by pressing and holding as a finger does, rows that open with the levels
// bought, characters and guns bought with points, and the loadout the battle receives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/PointsTracker.h"
#include "game/progression/Loadout.h"
#include "game/progression/RuneData.h"
#include "game/progression/SaveSystem.h"
#include "game/progression/TieredUnlockManager.h"
#include "game/title/RuneRowUI.h"
#include "game/title/RuneTreeUI.h"
#include "game/title/RuneUnlocker.h"
#include "game/title/TitleScreenController.h"
#include "game/title/TitleStates.h"
#include "game/title/Unlockable.h"
#include "game/title/UnlockablesManager.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

using RuneSystem::RuneUnlocker;
using TitleScreen::TitleScreenController;

// Drives the title scene through cycles of loading a save, working the menus and saving again. A
// test that needs a save writes it first, then calls Open, which loads the scene and finds the
// controller; from there Press, OpenRunes and Hold move through the screens with game time played
// after each action. Results are read from the live menu objects, from the static points and
// loadout, or from the file's text, which is written when the loadout screen is left for the runes
// or the main menu. Points, save data and rune levels outlast a scene, so the destructor resets
// them for the next test.
class BetweenRuns : public ::testing::Test, protected rs::testing::RealGame {
protected:
    // Null until Open has found it in the loaded scene, so every helper that goes through it needs
    // Open first.
    TitleScreenController* title = nullptr;
    /// Every rune of the trees: their levels live in the shared assets, for the whole process.
    std::vector<RuneSystem::RuneData*> runes;

    // Runs after TearDown. The runes gathered by Open are the only ones reset, and without this a
    // level bought in one test would be the starting level of the next.
    ~BetweenRuns() override {
        PointsTracker::SetPts(0);
        SaveSystem::data.reset();
        for (RuneSystem::RuneData* rune : runes) rune->level = 0;  // as a fresh start has them
    }

    std::filesystem::path SaveFile() const { return dataDir.path() / SaveSystem::kFileName; }
    // The stream is a temporary, so the text is flushed and the file closed before this returns.
    // Call it before Open, since the scene takes its state from the file as it loads.
    void WriteSave(const std::string& text) { std::ofstream(SaveFile()) << text; }
    // Returns the whole file as one string. A file that does not exist gives an empty string, so a
    // comparison with the expected text fails plainly.
    std::string ReadSave() const {
        std::ifstream in(SaveFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    /// The title scene, played until the main menu's buttons are armed.
    void Open() {
        ASSERT_TRUE(Load("TitleScreen"));
        title = FindInScene<TitleScreenController>();
        ASSERT_NE(title, nullptr);
        // The list holds unlockables of the base type, so the cast picks out the rune ones, and
        // those without data are skipped. Gathering them before any time is played means the
        // destructor can reset them even if the check below fails.
        for (const auto& u : title->runeUnlocker->unlockables) {
            if (auto* unlocker = dynamic_cast<RuneUnlocker*>(u.get()); unlocker && unlocker->runeData()) {
                runes.push_back(unlocker->runeData());
            }
        }
        Play(1.0f);
        ASSERT_NE(dynamic_cast<TitleScreen::TitleMainMenuState*>(title->CurrentState()), nullptr);
    }
    // Presses the button object directly, without a touch position, then plays half a second so
    // the screen change is under way or done before the next step.
    void Press(rs::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
        Play(0.5f);
    }
    /// Main menu → loadout screen → rune screen.
    void OpenRunes() {
        Press(title->startButton.get());
        Press(title->runesButton.get());
    }
    // Row and index count from 0, and both must exist in the tree. Any name other than "sword"
    // gives the shield tree. The name is made a std::string because comparing two char pointers
    // would compare addresses, not letters.
    RuneUnlocker& Rune(const char* tree, int row, int index) {
        RuneSystem::RuneTreeUI* t =
            std::string(tree) == "sword" ? title->swordRuneTree.get() : title->shieldRuneTree.get();
        return *t->rows[static_cast<std::size_t>(row)]->runes[static_cast<std::size_t>(index)];
    }
    /// A finger pressed on the rune for `seconds`, then lifted.
    void Hold(RuneUnlocker& rune, float seconds) {
        // The centre is taken before the press and used for the lift too, so the finger does not
        // move during the hold. The short play at the end lets the game handle the lift before the
        // caller checks anything.
        const rs::Vec2 at = rune.GetComponent<rs::RectTransform>()->screenRect().center();
        host.Touch(2, rs::InputSystem::TouchPhase::Began, at);
        Play(seconds);
        host.Touch(2, rs::InputSystem::TouchPhase::Ended, at);
        Play(2.0f / 60);
    }
    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }
};

TEST_F(BetweenRuns, AFirstStartHasEverythingLockedAndTheFirstExitWritesACompleteFile) {
    Open();
    for (UnlockablesManager* manager : {title->characterUnlocker.get(), title->gunUnlocker.get()}) {
        for (const auto& u : manager->unlockables) EXPECT_TRUE(u->IsLocked()) << u->entity().name();
    }
    // One list serves both trees: the sword runes come first, then the shield runes.
    const TieredUnlockData levels = title->runeUnlocker->unlockData();
    for (int level : *levels.unlocks) EXPECT_EQ(level, 0);
    EXPECT_EQ(PointsTracker::pts(), 0);
    Press(title->startButton.get());
    Press(title->loadoutBackButton.get());
    // The text is compared whole, so the order of the fields, the lack of spaces and the list
    // lengths are all part of the check: three characters, six guns, fourteen runes and four rows
    // a tree. A row without a choice is written as -1.
    EXPECT_EQ(ReadSave(),
              R"({"points":0,"characterUnlocks":{"unlocks":[false,false,false]},)"
              R"("gunUnlocks":{"unlocks":[false,false,false,false,false,false]},)"
              R"("runeUnlocks":{"unlocks":[0,0,0,0,0,0,0,0,0,0,0,0,0,0]},"swordRuneSelections":[-1,-1,-1,-1],)"
              R"("shieldRuneSelections":[-1,-1,-1,-1]})");
}

TEST_F(BetweenRuns, EveryFieldOfTheSaveFileComesBackAsItWasWritten) {
    // The lists mix different values, so an entry that is dropped, shifted or swapped with its
    // neighbour changes the text written back.
    const std::string file =
        R"({"points":2345,"characterUnlocks":{"unlocks":[true,false,true]},)"
        R"("gunUnlocks":{"unlocks":[true,false,true,false,false,true]},)"
        R"("runeUnlocks":{"unlocks":[3,1,2,0,1,0,0,4,0,2,1,0,0,2]},"swordRuneSelections":[0,-1,1,-1],)"
        R"("shieldRuneSelections":[0,1,-1,-1]})";
    WriteSave(file);
    Open();
    EXPECT_EQ(PointsTracker::pts(), 2345);
    EXPECT_FALSE(title->characterUnlocker->unlockables[0]->IsLocked());
    EXPECT_TRUE(title->characterUnlocker->unlockables[1]->IsLocked());
    EXPECT_FALSE(title->gunUnlocker->unlockables[5]->IsLocked()) << "the soul lantern, last of the guns";
    EXPECT_TRUE(title->gunUnlocker->unlockables[1]->IsLocked()) << "the scattergun";
    EXPECT_EQ(Rune("sword", 0, 0).level(), 3);
    EXPECT_EQ(title->swordRuneTree->GetSelections(), (std::vector<int>{0, -1, 1, -1}));
    // Leaving the loadout screen twice (to the runes, then back to the menu) writes the file twice, unchanged.
    OpenRunes();
    // OpenRunes has just left the loadout screen, which is the first write. Confirming the runes
    // returns to the loadout screen, and its back button then causes the second.
    EXPECT_EQ(ReadSave(), file);
    Press(title->runeConfirmButton.get());
    Press(title->loadoutBackButton.get());
    EXPECT_EQ(ReadSave(), file);
}

TEST_F(BetweenRuns, ASaveFromAnotherVersionLoadsWhatFitsAndKeepsTheBalance) {
    // Two character flags for three characters, eight gun flags for six guns, sixteen rune levels for fourteen
    // runes, six sword rows for four.
    WriteSave(R"({"points":900,"characterUnlocks":{"unlocks":[true,true]},)"
              R"("gunUnlocks":{"unlocks":[true,true,false,false,false,true,true,true]},)"
              R"("runeUnlocks":{"unlocks":[1,0,0,0,0,0,0,0,0,0,0,0,0,2,5,5]},"swordRuneSelections":[0,-1,-1,-1,1,1]})");
    Open();
    EXPECT_EQ(PointsTracker::pts(), 900);
    EXPECT_TRUE(title->characterUnlocker->unlockables[2]->IsLocked()) << "a character the file did not know is locked";
    EXPECT_EQ(Rune("shield", 3, 0).level(), 2) << "the last rune of the list";
    Press(title->startButton.get());
    Press(title->loadoutBackButton.get());
    // Each list is written at the game's own length. The third character, absent from the file, is
    // added as false; the last two gun flags, the two rune levels of 5 and the last two sword
    // choices are dropped. The shield choices, missing altogether, become four times -1.
    EXPECT_EQ(ReadSave(),
              R"({"points":900,"characterUnlocks":{"unlocks":[true,true,false]},)"
              R"("gunUnlocks":{"unlocks":[true,true,false,false,false,true]},)"
              R"("runeUnlocks":{"unlocks":[1,0,0,0,0,0,0,0,0,0,0,0,0,2]},"swordRuneSelections":[0,-1,-1,-1],)"
              R"("shieldRuneSelections":[-1,-1,-1,-1]})");
}

TEST_F(BetweenRuns, ASaveWrittenBeforeTheGlyphRuneKeepsEveryLevelAndChoiceAndStartsTheGlyphAtZero) {
    // Thirteen runes and three shield rows, as the trees were before the shield tree's last row.
    WriteSave(R"({"points":700,"characterUnlocks":{"unlocks":[true,false,false]},)"
              R"("gunUnlocks":{"unlocks":[true,false,false,false,false,false]},)"
              R"("runeUnlocks":{"unlocks":[2,0,1,0,0,0,0,3,1,2,0,1,4]},"swordRuneSelections":[0,-1,-1,-1],)"
              R"("shieldRuneSelections":[0,0,1]})");
    Open();
    EXPECT_EQ(Rune("shield", 2, 1).level(), 4) << "the hunter's gaze, last rune of the old list";
    EXPECT_EQ(Rune("shield", 3, 0).level(), 0) << "the glyph rune";
    EXPECT_EQ(title->shieldRuneTree->GetSelections(), (std::vector<int>{0, 0, 1, -1}));
    // The shield levels are the last six numbers of the old list: 3 + 1 + 2 + 0 + 1 + 4 = 11.
    EXPECT_TRUE(Rune("shield", 3, 0).locked()) << "11 shield levels do not open the last row";
    Press(title->startButton.get());
    Press(title->loadoutBackButton.get());
    // Only the ends of two lists differ from the file read: a fourteenth rune level of 0 and a
    // fourth shield choice of -1. This works because the new rune stands last; one inserted
    // earlier would shift the saved levels after it.
    EXPECT_EQ(ReadSave(),
              R"({"points":700,"characterUnlocks":{"unlocks":[true,false,false]},)"
              R"("gunUnlocks":{"unlocks":[true,false,false,false,false,false]},)"
              R"("runeUnlocks":{"unlocks":[2,0,1,0,0,0,0,3,1,2,0,1,4,0]},"swordRuneSelections":[0,-1,-1,-1],)"
              R"("shieldRuneSelections":[0,0,1,-1]})");
}

TEST_F(BetweenRuns, ARuneIsBoughtByHoldingItsButtonUntilTheBarFills) {
    WriteSave(R"({"points":1000})");
    Open();
    OpenRunes();
    RuneUnlocker& sharpen = Rune("sword", 0, 0);
    RuneUnlocker& cadence = Rune("sword", 0, 1);
    // Time and price are read from the rune, so the test still holds when either is retuned, as
    // long as 1000 points pay for both purchases below.
    const float hold = sharpen.holdToUnlockTime;
    const int cost = sharpen.costPerLevel();

    // Let go early: nothing bought, and the bar empties.
    const rs::Vec2 at = sharpen.GetComponent<rs::RectTransform>()->screenRect().center();
    host.Touch(2, rs::InputSystem::TouchPhase::Began, at);
    Play(hold / 2);
    // Half the time has passed, and the bound is set lower than half so that a few frames of delay
    // do not matter.
    EXPECT_GT(sharpen.levelupSlider->value, 0.3f) << "the bar fills while held";
    host.Touch(2, rs::InputSystem::TouchPhase::Ended, at);
    Play(2.0f / 60);
    EXPECT_EQ(sharpen.level(), 0);
    EXPECT_EQ(sharpen.levelupSlider->value, 0);
    EXPECT_EQ(PointsTracker::pts(), 1000);
    EXPECT_FALSE(sharpen.toggle->interactable) << "a rune without a level cannot be chosen";

    // Held to the end: one level, paid for, and the rune becomes the row's choice.
    Hold(sharpen, hold + 0.1f);
    EXPECT_EQ(sharpen.level(), 1);
    EXPECT_EQ(PointsTracker::pts(), 1000 - cost);
    EXPECT_TRUE(sharpen.toggleOn());
    EXPECT_EQ(title->swordRuneTree->rows[0]->toggleIndex(), 0);

    // Buying the other rune of the row takes the choice from the first: at most one per row.
    Hold(cadence, hold + 0.1f);
    EXPECT_EQ(cadence.level(), 1);
    EXPECT_FALSE(sharpen.toggleOn());
    EXPECT_EQ(title->swordRuneTree->rows[0]->toggleIndex(), 1);
    // Pressing a bought rune chooses it again, without buying when the balance is not above the price.
    PointsTracker::SetPts(cost);
    // The balance now equals the price, and a rune needs more than its price, so no purchase
    // starts. The press still counts as a choice and moves the row's selection back from the
    // second rune to the first.
    Hold(sharpen, hold + 0.1f);
    EXPECT_EQ(sharpen.level(), 1) << "with exactly the price, the hold never starts";
    EXPECT_EQ(PointsTracker::pts(), cost);
    EXPECT_TRUE(sharpen.toggleOn());
    EXPECT_FALSE(cadence.toggleOn());
}

TEST_F(BetweenRuns, RowsOpenAsTheTreesLevelsReachTheirRequirement) {
    WriteSave(R"({"points":100000,"runeUnlocks":{"unlocks":[5,0,0,0,0,0,0,0,0,0,0,0,0]}})");
    Open();
    OpenRunes();
    RuneSystem::RuneTreeUI& sword = *title->swordRuneTree;
    // Reads the rows afresh at each call, taking the first rune of a row to stand for the whole
    // row.
    const auto open = [&] {
        std::vector<bool> rows;
        for (const auto& row : sword.rows) rows.push_back(!row->runes[0]->locked());
        return rows;
    };
    // The counts below rest on these two numbers: the saved 5 levels are enough for 3 but not for
    // 8, and three more purchases make exactly 8.
    ASSERT_EQ(sword.rows[1]->levelRequirement, 3);
    ASSERT_EQ(sword.rows[2]->levelRequirement, 8);
    EXPECT_EQ(open(), (std::vector<bool>{true, true, false, false}))
        << "the saved 5 levels open the second row at once";
    RuneUnlocker& maxed = Rune("sword", 0, 0);
    // This rune is already at its top level, so a full hold neither raises it nor takes points,
    // although the balance could pay.
    Hold(maxed, maxed.holdToUnlockTime + 0.1f);
    EXPECT_EQ(maxed.level(), 5) << "not past the maximum";
    EXPECT_EQ(PointsTracker::pts(), 100000);
    for (int i = 0; i < 3; ++i) Hold(Rune("sword", 0, 1), maxed.holdToUnlockTime + 0.1f);
    EXPECT_EQ(open(), (std::vector<bool>{true, true, true, false}));
    EXPECT_TRUE(Rune("shield", 1, 0).locked()) << "each tree counts its own levels";
    // The tree stands at 8 levels here and at 9 after this purchase, which still leaves the fourth
    // row closed for the next hold.
    Hold(Rune("sword", 2, 0), maxed.holdToUnlockTime + 0.1f);
    EXPECT_EQ(Rune("sword", 2, 0).level(), 1) << "a rune of an opened row can be bought";
    Hold(Rune("sword", 3, 0), maxed.holdToUnlockTime + 0.1f);
    EXPECT_EQ(Rune("sword", 3, 0).level(), 0) << "nor one of a closed row";
}

TEST_F(BetweenRuns, ACharacterIsBoughtWithPointsAndAPurchaseTheBalanceCannotPayIsRefused) {
    WriteSave(R"({"points":1200})");
    Open();
    Press(title->startButton.get());
    Unlockable& ash = *title->characterUnlocker->unlockables[0];
    Unlockable& rook = *title->characterUnlocker->unlockables[1];
    // The saved 1200 points must match the first price exactly and fall short of the second, or
    // the refusal and the exact payment below would not be tested.
    ASSERT_EQ(ash.unlockCost, 1200);
    ASSERT_GT(rook.unlockCost, 1200);
    EXPECT_EQ(rook.unlockCostTMP->text, "需 " + std::to_string(rook.unlockCost));

    rook.ShowUnlockButton();
    EXPECT_TRUE(rook.unlockButton->entity().activeSelf());
    EXPECT_FALSE(rook.unlockButton->interactable) << "shown, but it cannot be pressed";
    EXPECT_NE(rook.unlockCostTMP->color, ash.unlockCostTMP->color) << "the price the balance cannot pay stands out";
    // Called directly, past the disabled button, to show that the purchase itself checks the
    // balance and leaves both the lock and the points alone.
    rook.UnlockWithPoints();
    EXPECT_TRUE(rook.IsLocked());
    EXPECT_EQ(PointsTracker::pts(), 1200);

    ash.ShowUnlockButton();
    EXPECT_FALSE(rook.unlockButton->entity().activeSelf()) << "one unlock button at a time";
    // Unlike a rune, which needs a balance above its price, a character can be bought with exactly
    // its price: 1200 - 1200 leaves 0.
    EXPECT_TRUE(ash.unlockButton->interactable) << "exactly the price is enough";
    ash.unlockButton->Press();
    EXPECT_FALSE(ash.IsLocked());
    EXPECT_EQ(PointsTracker::pts(), 0);
    EXPECT_TRUE(ash.toggle->isOn) << "the character bought becomes the choice";
    EXPECT_FALSE(ash.unlockButton->entity().activeSelf());
}

TEST_F(BetweenRuns, PlayCarriesTheChoicesIntoTheBattleSwordTreeFirst) {
    WriteSave(R"({"points":10,"characterUnlocks":{"unlocks":[true,false,false]},"gunUnlocks":{"unlocks":[true]},)"
              R"("runeUnlocks":{"unlocks":[1,0,3,0,0,0,0,0,2,0,0,0,0]},"swordRuneSelections":[0,0,-1,-1],)"
              R"("shieldRuneSelections":[1,-1,-1]})");
    Open();
    Press(title->startButton.get());
    // The toggles are numbered one ahead of the unlockables: Ash is entry 0 in the unlock list but
    // entry 1 here.
    title->characterSelectMenu->toggles[1]->SetIsOn(true);  // Ash, unlocked
    title->gunSelectMenu->toggles[1]->SetIsOn(true);        // the blaster, unlocked
    Press(title->loadoutPlayButton.get());
    ASSERT_NE(Loadout::CharacterSelection, nullptr);
    EXPECT_EQ(Loadout::CharacterSelection->nameStringID.key, "character_ash_name");
    ASSERT_NE(Loadout::GunSelection, nullptr);
    EXPECT_EQ(Loadout::GunSelection->nameStringID.key, "gun_blaster_name");
    std::vector<std::string> names;
    for (const RuneSystem::RuneData* r : Loadout::RuneSelection) names.push_back(r->nameStringID.key);
    // Choices are collected tree by tree and row by row, and rows at -1 add nothing. Sword choices
    // 0, 0 give the first runes of rows one and two; shield choice 1 gives the second rune of its
    // first row. Three names result, in that order.
    EXPECT_EQ(names, (std::vector<std::string>{"rune_sword_sharpen_name", "rune_sword_elemental_touch_name",
                                               "rune_shield_swiftness_name"}));
    // Press has already played half a second, so the battle scene must be in place within about a
    // second and a half of the play button.
    Play(1.0f);
    ASSERT_EQ(scene().name(), "Battle");
}

}  // namespace
}  // namespace corvid
