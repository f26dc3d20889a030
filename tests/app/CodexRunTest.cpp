// What a battle adds to the codex, in the real Battle scene: every powerup a level-up shows and the one taken,
// the kinds of enemy met, and the run's line of history, written with the end-of-run save; a run given up says
// so instead of naming the last enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/battle/CombatState.h"
#include "game/battle/GameController.h"
#include "game/battle/PauseState.h"
#include "game/battle/PointsTracker.h"
#include "game/battle/PowerupMenuState.h"
#include "game/battle/TransitionToTitleState.h"
#include "game/player/PlayerXP.h"
#include "game/powerups/Powerup.h"
#include "game/progression/SaveSystem.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/ui/PowerupMenu.h"
#include "game/world/HordeSpawner.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

class CodexRun : public ::testing::Test, protected rs::testing::RealGame {
protected:
    ~CodexRun() override {
        PointsTracker::SetPts(0);
        SaveSystem::data.reset();
    }
    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    static bool Has(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

TEST_F(CodexRun, ABattleRecordsWhatItShowedWhatWasTakenWhoWasMetAndHowItEnded) {
    rs::Random::Seed(3);  // the same offers each time (a shield among them would stop the stalker's blow)
    SaveSystem::Load();   // a first start: an empty record
    ASSERT_TRUE(Load("Battle"));
    if (auto* horde = FindInScene<HordeSpawner>()) horde->SetEnabled(false);
    Play(2.0f);
    auto* controller = FindInScene<GameController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(dynamic_cast<CombatState*>(controller->CurrentState()));

    // A level-up: five powerups shown, the third taken.
    controller->playerXP->GainXP(Player::PlayerXP::XPToReach(controller->playerXP->level() + 1) + 1);
    auto* levelUp = dynamic_cast<PowerupMenuState*>(controller->CurrentState());
    ASSERT_NE(levelUp, nullptr);
    Play(2.0f);  // past the menu's guard
    const std::vector<PowerupSystem::Powerup*> shown = levelUp->powerupChoices;
    ASSERT_EQ(shown.size(), 5u);
    UI::PowerupMenu* menu = controller->powerupMenu.get();
    menu->toggles[2]->SetIsOn(true);
    const PowerupSystem::Powerup* taken = menu->toggledData();
    menu->OnConfirmClicked();
    Play(1.0f);
    ASSERT_TRUE(dynamic_cast<CombatState*>(controller->CurrentState()));

    // A stalker reaches the player and strikes.
    Health& player = *controller->playerHealth;
    rs::Entity* chaser = ObjectPooler::SharedInstance->GetPooledObject("enemies/chaser");
    ASSERT_NE(chaser, nullptr);
    chaser->transform().SetPosition(player.entity().transform().position());
    chaser->SetActive(true);
    const int before = player.HP;
    for (int i = 0; i < 600 && player.HP == before; ++i) Play(1.0f / 60);
    ASSERT_LT(player.HP, before) << "the stalker hurt the player";

    // Nothing is written before the run ends.
    EXPECT_TRUE(SaveSystem::data->discoveredPowerups.empty());

    // The player gives up from the pause menu, and leaves the end screen for the title.
    controller->ChangeState<PauseState>();
    Play(0.3f);
    controller->giveupButton->Press();
    Play(6.0f);
    rs::Entity* quit = scene().Find("Screens/EndScreen/Quit/Button");
    ASSERT_NE(quit, nullptr);
    quit->GetComponent<rs::Button>()->Press();
    ASSERT_TRUE(dynamic_cast<TransitionToTitleState*>(controller->CurrentState()));

    const SaveData& data = *SaveSystem::data;
    for (const PowerupSystem::Powerup* p : shown)
        EXPECT_TRUE(Has(data.discoveredPowerups, p->assetPath())) << p->assetPath();
    EXPECT_EQ(data.takenPowerups, (std::vector<std::string>{taken->assetPath()}));
    EXPECT_TRUE(Has(data.metEnemies, "enemy_chaser"));
    ASSERT_EQ(data.runHistory.size(), 1u);
    const RunRecord& run = data.runHistory[0];
    EXPECT_FALSE(run.survived);
    EXPECT_EQ(run.cause, "codex_gave_up") << "not the stalker: the player gave up";
    EXPECT_EQ(run.level, 2);
    EXPECT_EQ(run.kills, 0) << "nothing was killed";
    EXPECT_GE(run.seconds, 1);
    EXPECT_EQ(run.gun, "guns/pistol");
    EXPECT_GT(run.score, 0);

    // It is in the file, and the title loads it.
    SaveSystem::data.reset();
    SaveSystem::Load();
    EXPECT_EQ(SaveSystem::data->runHistory.size(), 1u);
    EXPECT_EQ(SaveSystem::data->takenPowerups, (std::vector<std::string>{taken->assetPath()}));
}

}  // namespace
}  // namespace corvid
