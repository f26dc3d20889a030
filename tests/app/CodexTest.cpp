// The codex in the real TitleScreen scene: opened from the main menu's button, it shows what the save file holds
// (powerups with their trees and prerequisites, runes with their place in the trees, the enemies met, the run
// history), scrolls when a page is longer than its rows (arrow buttons, the mouse wheel, a finger's drag, the
// gamepad's moves past the last row), and its texts fit at the largest text size in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/PointsTracker.h"
#include "game/localization/LanguageSetter.h"
#include "game/localization/LocalizationSystem.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupPoolProfile.h"
#include "game/powerups/PowerupTreeUIData.h"
#include "game/progression/RuneData.h"
#include "game/progression/SaveSystem.h"
#include "game/shared/ComfortSettings.h"
#include "game/title/CodexMenu.h"
#include "game/title/CodexMenuState.h"
#include "game/title/RuneRowUI.h"
#include "game/title/RuneTreeUI.h"
#include "game/title/RuneUnlocker.h"
#include "game/title/TitleScreenController.h"
#include "game/title/TitleStates.h"
#include "game/ui/OptionsSetter.h"
#include "game/ui/Panel.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

using TitleScreen::CodexMenu;
using TitleScreen::TitleScreenController;
using Phase = rs::InputSystem::TouchPhase;

const std::string& Tr(std::string_view key) { return UI::LocalizationSystem::GetLocalizedValue(key); }

class Codex : public ::testing::Test, protected rs::testing::RealGame {
protected:
    // The picture is drawn off screen, so that the icons are loaded and the labels can be measured.
    Codex() : rs::testing::RealGame({.headless = true, .offscreenPicture = true}) {}
    ~Codex() override {
        PointsTracker::SetPts(0);
        SaveSystem::data.reset();
        ComfortSettings::SetTextSize(0);
        rs::Text::SetSizeScale(1);
        for (RuneSystem::RuneTreeUI* tree :
             {title ? title->swordRuneTree.get() : nullptr, title ? title->shieldRuneTree.get() : nullptr}) {
            if (!tree) continue;
            for (const auto& row : tree->rows) {
                for (const auto& u : row->runes) {
                    if (u->runeData()) u->runeData()->level = 0;  // levels live in the shared assets
                }
            }
        }
    }
    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    /// A save of an earlier player: two powerups of the guardian tree seen, the first taken, the first rune
    /// bought, two kinds of enemy met, and `runs` runs, the latest scoring the most.
    void WriteSave(int runs) {
        nlohmann::ordered_json j;
        j["points"] = 10;
        j["runeUnlocks"] = {{"unlocks", {2}}};
        j["discoveredPowerups"] = {"powerups/aegis", "powerups/holy_shield"};
        j["takenPowerups"] = {"powerups/holy_shield"};
        j["metEnemies"] = {"enemy_tank", "enemy_chaser"};
        j["runHistory"] = nlohmann::ordered_json::array();
        for (int i = runs; i > 0; --i) {
            j["runHistory"].push_back({{"character", "characters/wick"},
                                       {"gun", "guns/pistol"},
                                       {"runes", {"runes/sword_sharpen"}},
                                       {"seconds", 60 + i},
                                       {"score", i * 10},
                                       {"kills", i},
                                       {"level", 2},
                                       {"survived", i == 1},
                                       {"cause", i == 1 ? "" : "enemy_tank"}});
        }
        std::ofstream(dataDir.path() / SaveSystem::kFileName) << j.dump();
    }
    /// The title, played until its main menu is armed, then the codex through its button.
    void OpenCodex() {
        ASSERT_TRUE(Load("TitleScreen"));
        title = FindInScene<TitleScreenController>();
        ASSERT_NE(title, nullptr);
        Play(1.0f);
        Language(0);  // a first start may play in another language
        ASSERT_NE(title->codexButton, nullptr);
        title->codexButton->Press();
        Play(0.4f);
        ASSERT_TRUE(dynamic_cast<TitleScreen::CodexMenuState*>(title->CurrentState()));
        codex = title->codexMenuPanel->GetComponent<CodexMenu>();
        ASSERT_NE(codex, nullptr);
        ASSERT_TRUE(title->codexMenuPanel->interactable());
    }
    UI::OptionsSetter& Options() { return *scene().Find("Canvas/OptionsMenu")->GetComponent<UI::OptionsSetter>(); }
    /// Chooses a language as the language buttons do.
    void Language(int language) {
        UI::LanguageSetter::Choose(static_cast<UI::LocalizationSystem::Language>(language), &Options());
    }
    void Page(int page) {
        codex->pageTabs[static_cast<std::size_t>(page)]->OnSubmit();
        Play(0.05f);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : codex->entries()) names.push_back(e.name);
        return names;
    }
    const std::string& RowName(int row) const { return codex->rowNames[static_cast<std::size_t>(row)]->text; }
    rs::Vec2 Centre(rs::Entity& e) { return e.GetComponent<rs::RectTransform>()->screenRect().center(); }

    TitleScreenController* title = nullptr;
    CodexMenu* codex = nullptr;
};

TEST_F(Codex, ItShowsThePowerupsSeenWithTheirTreeAndWhatTheyNeed) {
    WriteSave(0);
    OpenCodex();
    const auto* aegis = rs::Assets::Load<PowerupSystem::Powerup>("powerups/aegis");
    const auto* shield = rs::Assets::Load<PowerupSystem::Powerup>("powerups/holy_shield");
    ASSERT_TRUE(aegis && shield && aegis->powerupTreeUIData);
    const std::size_t pools = codex->mainPool->powerupPool.size() + codex->devilPool->powerupPool.size();

    ASSERT_EQ(codex->page(), CodexMenu::kPowerups);
    ASSERT_EQ(codex->entries().size(), 2u) << "only what was seen";
    EXPECT_EQ(codex->countTMP->text, "2 of " + std::to_string(pools) + " discovered");
    const int aegisAt = codex->entries()[0].powerup == aegis ? 0 : 1;
    EXPECT_EQ(codex->entries()[static_cast<std::size_t>(1 - aegisAt)].powerup, shield);
    EXPECT_EQ(codex->rowNotes[static_cast<std::size_t>(aegisAt)]->text, "Seen");
    EXPECT_EQ(codex->rowNotes[static_cast<std::size_t>(1 - aegisAt)]->text, "Taken");
    EXPECT_FALSE(codex->rows[2]->entity().activeSelf()) << "rows past the list are hidden";

    // A tap on its row shows the powerup whole: icon, texts, its tree (members not yet seen drawn as unknown)
    // and its prerequisite by name.
    rs::Entity& row = codex->rows[static_cast<std::size_t>(aegisAt)]->entity();
    host.Touch(1, Phase::Began, Centre(row));
    host.Touch(1, Phase::Ended, Centre(row));
    Play(0.05f);
    EXPECT_EQ(codex->chosen(), aegisAt);
    EXPECT_EQ(codex->detailName->text, aegis->nameString());
    EXPECT_EQ(codex->detailText->text, aegis->description());
    EXPECT_EQ(codex->detailIcon->sprite, aegis->icon);
    EXPECT_EQ(codex->prereqTMP->text, "Needs: " + shield->nameString());
    ASSERT_TRUE(codex->treeGroup->activeSelf());
    const PowerupSystem::PowerupTreeUIData& tree = *aegis->powerupTreeUIData;
    const PowerupSystem::Powerup* members[] = {tree.startingPowerup, tree.leftPowerup, tree.rightPowerup,
                                               tree.finalPowerup};
    for (std::size_t i = 0; i < 4; ++i) {
        const bool seen = members[i] == aegis || members[i] == shield;
        EXPECT_EQ(codex->treeIcons[i]->sprite, seen ? members[i]->icon : codex->unknownIcon) << i;
    }
}

TEST_F(Codex, RunesEnemiesAndTheHistoryEachHaveTheirPage) {
    WriteSave(3);
    OpenCodex();

    Page(CodexMenu::kRunes);
    ASSERT_EQ(codex->entries().size(), 1u) << "the rune bought twice";
    const RuneSystem::RuneRowUI& row0 = *title->swordRuneTree->rows[0];
    const RuneSystem::RuneData* bought = row0.runes[0]->runeData();
    EXPECT_EQ(codex->entries()[0].rune, bought);
    EXPECT_EQ(codex->rowNotes[0]->text, "Level 2 / " + std::to_string(row0.runes[0]->maxLevel));
    EXPECT_EQ(codex->detailText->text, bought->description());
    ASSERT_EQ(row0.levelRequirement, 0);
    EXPECT_EQ(codex->prereqTMP->text, Tr("rune_tree_sword") + ", row 1: open from the start");
    EXPECT_FALSE(codex->scrollDownButton->entity().activeSelf()) << "a short page has no arrows";

    Page(CodexMenu::kEnemies);
    EXPECT_EQ(Names(), (std::vector<std::string>{Tr("enemy_chaser"), Tr("enemy_tank")})) << "in the codex's order";
    EXPECT_EQ(codex->detailText->text, Tr("codex_enemy_chaser"));
    EXPECT_NE(codex->detailIcon->sprite, nullptr);

    Page(CodexMenu::kRuns);
    ASSERT_EQ(codex->entries().size(), 3u);
    EXPECT_EQ(RowName(0), Tr("character_wick_name") + " · " + Tr("gun_pistol_name"));
    EXPECT_EQ(codex->rowNotes[0]->text, "01:03 · Score 30 · Slain by " + Tr("enemy_tank")) << "latest first";
    EXPECT_EQ(codex->rowNotes[2]->text, "01:01 · Score 10 · Survived");
    EXPECT_EQ(codex->countTMP->text, "The last 3 runs (up to 20)");
    EXPECT_EQ(codex->detailName->text, "Slain by " + Tr("enemy_tank"));
    const std::string& details = codex->detailText->text;
    EXPECT_NE(details.find("Kills 3"), std::string::npos) << details;
    EXPECT_NE(details.find("Runes: " + title->swordRuneTree->rows[0]->runes[0]->runeData()->nameString()),
              std::string::npos)
        << details;

    // Back leads to the main menu, which arms again.
    title->codexBackButton->Press();
    Play(0.5f);
    EXPECT_TRUE(dynamic_cast<TitleScreen::TitleMainMenuState*>(title->CurrentState()));
    EXPECT_FALSE(title->codexMenuPanel->interactable());
    EXPECT_TRUE(title->mainMenuPanel->interactable());
}

TEST_F(Codex, ALongPageScrollsByItsArrowsADragAndTheGamepad) {
    WriteSave(20);
    OpenCodex();
    Page(CodexMenu::kRuns);
    const int rows = static_cast<int>(codex->rows.size());
    ASSERT_EQ(codex->entries().size(), 20u);
    ASSERT_LT(rows, 20);
    EXPECT_TRUE(codex->scrollDownButton->entity().activeSelf());
    EXPECT_FALSE(codex->scrollUpButton->interactable);
    EXPECT_TRUE(codex->scrollDownButton->interactable);
    codex->scrollDownButton->Press();
    EXPECT_EQ(codex->scroll(), 1);
    EXPECT_EQ(codex->rowNotes[0]->text, codex->entries()[1].note) << "the rows show the entries below";
    EXPECT_TRUE(codex->scrollUpButton->interactable);

    // The mouse wheel over the list: a row a notch, turned toward the player to go down.
    rs::EventSystem* wheel = rs::EventSystem::current();
    ASSERT_TRUE(wheel->Scroll(Centre(codex->rows[2]->entity()), {0, -2}));
    EXPECT_EQ(codex->scroll(), 3);
    ASSERT_TRUE(wheel->Scroll(Centre(codex->rows[2]->entity()), {0, 2}));
    EXPECT_EQ(codex->scroll(), 1);

    // A finger dragged up by a little more than two rows shows two more.
    rs::Entity& row = codex->rows[3]->entity();
    const rs::Vec2 at = Centre(row);
    const float rowPixels =
        codex->rows[0]->GetComponent<rs::RectTransform>()->screenRect().height / 64.0f * codex->rowHeight;
    host.Touch(1, Phase::Began, at);
    Play(1.0f / 60);
    for (int step = 1; step <= 10; ++step) {
        host.Touch(1, Phase::Moved, {at.x, at.y - rowPixels * 2.2f * static_cast<float>(step) / 10});
        Play(1.0f / 60);
    }
    host.Touch(1, Phase::Ended, {at.x, at.y - rowPixels * 2.2f});
    Play(1.0f / 60);
    EXPECT_EQ(codex->scroll(), 3);

    // The gamepad: moving down from the last row moves the list and keeps the selection on that row, to the
    // end of the list; then on down to the back button.
    rs::EventSystem* events = rs::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->SetSelected(&codex->rows[static_cast<std::size_t>(rows - 1)]->entity());
    Play(1.0f / 60);
    const int most = 20 - rows;
    while (codex->scroll() < most) {
        const int before = codex->scroll();
        events->Navigate(rs::MoveDirection::Down);
        Play(1.0f / 60);
        ASSERT_EQ(codex->scroll(), before + 1);
        ASSERT_EQ(events->currentSelected(), &codex->rows[static_cast<std::size_t>(rows - 1)]->entity());
        EXPECT_EQ(codex->chosen(), codex->scroll() + rows - 1) << "the selected row's run is shown";
    }
    EXPECT_FALSE(codex->scrollDownButton->interactable);
    events->Navigate(rs::MoveDirection::Down);
    Play(1.0f / 60);
    EXPECT_EQ(codex->scroll(), most);
    EXPECT_NE(events->currentSelected(), &codex->rows[static_cast<std::size_t>(rows - 1)]->entity());
    EXPECT_EQ(codex->chosen(), 19) << "the oldest run";

    // Up from the top row scrolls back.
    events->SetSelected(&codex->rows[0]->entity());
    events->Navigate(rs::MoveDirection::Up);
    Play(1.0f / 60);
    EXPECT_EQ(codex->scroll(), most - 1);
}

TEST_F(Codex, EveryTextFitsAtTheLargestSizeInEveryLanguage) {
    ASSERT_TRUE(host.ui().fonts().available()) << "Noto Sans CJK is needed (Debian package fonts-noto-cjk)";
    WriteSave(20);
    // Every powerup of the pools seen, every enemy met, so that the longest names and texts are all shown.
    {
        std::ifstream in(dataDir.path() / SaveSystem::kFileName);
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(in);
        j["discoveredPowerups"] = nlohmann::ordered_json::array();
        // Read from the pools' files: loading the assets before the game's pictures would leave them without
        // icons for the rest of the process.
        for (const char* pool : {"main", "devil"}) {
            std::ifstream file(std::string(RUNESIEGE_SOURCE_DIR) + "/assets/data/powerups/pools/" + pool + ".json");
            const nlohmann::json asset = nlohmann::json::parse(file);
            for (const auto& ref : asset["powerupPool"]) {
                j["discoveredPowerups"].push_back(ref.get<std::string>().substr(std::string("asset:").size()));
            }
        }
        j["metEnemies"] = nlohmann::ordered_json::array();
        for (const char* kind : {"enemy_chaser", "enemy_fast", "enemy_tank", "enemy_shooter", "enemy_charger",
                                 "enemy_bomber", "enemy_laser_caster", "enemy_spawner", "enemy_minion",
                                 "enemy_champion", "enemy_critter", "enemy_warden"}) {
            j["metEnemies"].push_back(kind);
        }
        j["runeUnlocks"] = {{"unlocks", std::vector<int>(13, 1)}};
        std::ofstream(dataDir.path() / SaveSystem::kFileName) << j.dump();
    }
    OpenCodex();
    ComfortSettings::SetTextSize(2);
    ASSERT_FLOAT_EQ(rs::Text::SizeScale(), 1.3f);
    int checked = 0;
    for (int language = 0; language < 4; ++language) {
        Language(language);
        for (int page = 0; page < CodexMenu::kPageCount; ++page) {
            Page(page);
            ASSERT_FALSE(codex->entries().empty()) << page;
            // Each entry in the detail pane, the rows scrolled over the whole list.
            for (int entry = 0; entry < static_cast<int>(codex->entries().size()); ++entry) {
                codex->ScrollBy(entry - codex->scroll());
                codex->RowChosen(entry - codex->scroll());
                std::vector<rs::Text*> labels;
                codex->entity().GetComponentsInChildren(labels);
                for (rs::Text* label : labels) {
                    if (label->text.empty() || !label->entity().activeInHierarchy()) continue;
                    ASSERT_TRUE(label->UpdateLayout(1.0f));
                    const rs::UiRect rect = label->screenRect();
                    SCOPED_TRACE("language " + std::to_string(language) + ", page " + std::to_string(page) + ": \"" +
                                 label->text + "\" on " + label->entity().name());
                    const auto& lines = label->layout().lines;
                    if (!label->wrap) {
                        ASSERT_EQ(lines.size(), 1u);
                    }
                    if (!label->wrap) {
                        EXPECT_LE(static_cast<float>(lines[0].width), rect.width + 0.5f);
                    }
                    // A wrapped text stays above whatever lies under it.
                    if (label->wrap) {
                        EXPECT_LE(static_cast<float>(lines.size()) * static_cast<float>(label->lineHeight()) *
                                      label->lineSpacing,
                                  rect.height + 1.0f);
                    }
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
    Language(0);
}

}  // namespace
}  // namespace corvid
