// A whole run as a player meets it, through the real scenes and by taps on the screen: the title, a battle with
// a level-up, a chest and a devil deal, death, the end screen and its score, back to the title with the points
// added and saved, and a second battle that starts with them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/ChestState.h"
#include "game/battle/ChestUIController.h"
#include "game/battle/CombatState.h"
#include "game/battle/DevilDealState.h"
#include "game/battle/EndScreenUIC.h"
#include "game/battle/GameController.h"
#include "game/battle/PlayerDeadState.h"
#include "game/battle/PointsTracker.h"
#include "game/battle/PowerupMenuState.h"
#include "game/battle/ScoreCalculator.h"
#include "game/core/NotificationExtensions.h"
#include "game/player/PlayerXP.h"
#include "game/powerups/Powerup.h"
#include "game/progression/SaveSystem.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/ui/Panel.h"
#include "game/ui/PowerupMenu.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace {

/// Writes down every powerup taken.
struct TakenLog {
    std::vector<const corvid::PowerupSystem::Powerup*> taken;
    TakenLog() {
        AddObserver(this, NotificationHandler::Bind(this, &TakenLog::OnApplied),
                    corvid::PowerupSystem::Powerup::AppliedNotifcation);
    }
    ~TakenLog() {
        RemoveObserver(this, NotificationHandler::Bind(this, &TakenLog::OnApplied),
                       corvid::PowerupSystem::Powerup::AppliedNotifcation);
    }
    TakenLog(const TakenLog&) = delete;
    TakenLog& operator=(const TakenLog&) = delete;
    void OnApplied(const NotificationArg& sender, const NotificationArg&) {
        taken.push_back(sender.As<corvid::PowerupSystem::Powerup>());
    }
};

class WholeRun : public ::testing::Test, protected rs::testing::RealGame {
protected:
    ~WholeRun() override {
        corvid::PointsTracker::SetPts(0);
        corvid::SaveSystem::data.reset();
    }
    /// A finger's tap on a widget; the frame after it runs.
    void Tap(rs::Entity& widget) {
        const rs::Vec2 at = widget.GetComponent<rs::RectTransform>()->screenRect().center();
        rs::EventSystem* events = rs::EventSystem::current();
        ASSERT_NE(events, nullptr);
        events->PointerDown(3, at);
        events->PointerUp(3, at);
        Play(1.0f / 60.0f);
    }
    void TapPlay() {
        rs::Entity* play = scene().Find("Canvas/Menu/Play");
        ASSERT_NE(play, nullptr);
        Tap(*play);
        Play(2.5f);  // the title music fades out, then the battle loads
        ASSERT_EQ(scene().name(), "Battle");
    }
    corvid::GameController* Controller() {
        std::vector<corvid::GameController*> found;
        for (rs::Entity* root : scene().GetRootEntities()) root->GetComponentsInChildren(found);
        return found.size() == 1 ? found.front() : nullptr;
    }
    template <class S>
    bool In(corvid::GameController* c) {
        return c->CurrentState() == c->GetState<S>();
    }
    /// Drops a pickup from the battle's pool onto the player.
    void DropOnPlayer(const char* tag, corvid::GameController* c) {
        rs::Entity* pickup = corvid::ObjectPooler::SharedInstance->GetPooledObject(tag);
        ASSERT_NE(pickup, nullptr) << tag;
        pickup->transform().SetPosition(c->player->transform().position());
        pickup->SetActive(true);
        Play(0.2f);
    }
    int SavedPoints() {
        std::ifstream in(dataDir.path() / corvid::SaveSystem::kFileName);
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const auto at = s.find("\"points\":");
        return at == std::string::npos ? -1 : std::stoi(s.substr(at + 9));
    }
};

TEST_F(WholeRun, TitleBattleMenusDeathEndScreenTitleAndASecondBattle) {
    rs::Random::Seed(5);
    std::ofstream(dataDir.path() / corvid::SaveSystem::kFileName) << R"({"points":100})";
    ASSERT_TRUE(host.LoadContent()) << log.Text();
    ASSERT_TRUE(host.runtime().LoadSceneNow("TitleScreen")) << log.Text();
    Play(0.5f);
    ASSERT_EQ(corvid::PointsTracker::pts(), 100);
    TapPlay();
    corvid::GameController* battle = Controller();
    ASSERT_NE(battle, nullptr);
    Play(2.0f);
    ASSERT_TRUE(In<corvid::CombatState>(battle)) << "the start-up ends in combat";
    TakenLog taken;

    // A level gained: the menu opens over the paused battle; a choice and the confirm button are tapped.
    battle->playerXP->GainXP(corvid::Player::PlayerXP::XPToReach(2) + 1);
    ASSERT_TRUE(In<corvid::PowerupMenuState>(battle));
    Play(1.3f);  // the opening, then the screen's guard against taps meant for the battle
    EXPECT_EQ(rs::Time::timeScale(), 0);
    Tap(battle->powerupMenu->toggles[1]->entity());
    corvid::PowerupSystem::Powerup* chosen = battle->powerupMenu->toggledData();
    ASSERT_NE(chosen, nullptr);
    rs::Entity* confirm = battle->powerupMenuPanel->entity().Find("Confirm");
    ASSERT_NE(confirm, nullptr);
    Tap(*confirm);
    Play(0.6f);
    ASSERT_TRUE(In<corvid::CombatState>(battle));
    ASSERT_EQ(taken.taken.size(), 1u);
    EXPECT_EQ(taken.taken[0], chosen);

    // A chest touched: its screen opens, reveals its powerup, and the take button takes it.
    DropOnPlayer("pickups/chest", battle);
    ASSERT_TRUE(In<corvid::ChestState>(battle));
    Play(battle->chestUIController->chestOpenTiming + 2.0f);
    ASSERT_TRUE(battle->chestUIController->hasPowerup());
    Tap(battle->chestUIController->takeButton->entity());
    Play(0.6f);
    ASSERT_TRUE(In<corvid::CombatState>(battle));
    EXPECT_EQ(taken.taken.size(), 2u);

    // A devil deal touched and left: nothing is taken.
    DropOnPlayer("pickups/devil_deal", battle);
    ASSERT_TRUE(In<corvid::DevilDealState>(battle));
    Play(0.6f);  // past the screen's guard against taps meant for the battle
    Tap(battle->devilDealLeaveButton->entity());
    Play(0.2f);
    ASSERT_TRUE(In<corvid::CombatState>(battle));
    EXPECT_EQ(taken.taken.size(), 2u);

    // Death: the ending plays, the end screen shows the score, and its button goes back to the title.
    battle->playerHealth->AutoKill();
    ASSERT_TRUE(In<corvid::PlayerDeadState>(battle));
    Play(10.0f);
    EXPECT_EQ(rs::Time::timeScale(), 0);
    // The chest's experience may still reach the player during the ending, so the total is read where the
    // player reads it.
    const int total = std::stoi(battle->endScreenUIC->totalScoreTMP->text);
    EXPECT_EQ(total, corvid::ScoreCalculator::SharedInstance->GetScore().totalScore());
    EXPECT_GT(total, 100) << "a level gained and a few seconds survived";
    Tap(battle->quitToTitleButton->entity());
    Play(2.0f);
    ASSERT_EQ(scene().name(), "TitleScreen");
    EXPECT_EQ(corvid::PointsTracker::pts(), 100 + total);
    EXPECT_EQ(SavedPoints(), 100 + total) << "the save file holds the new balance";
    rs::Entity* shown = scene().Find("Canvas/Menu/Points/Value");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<rs::Text>()->text, std::to_string(100 + total));

    // A second battle starts fresh with the points carried over.
    Play(0.5f);
    TapPlay();
    corvid::GameController* second = Controller();
    ASSERT_NE(second, nullptr);
    Play(2.0f);
    EXPECT_TRUE(In<corvid::CombatState>(second));
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_EQ(second->playerXP->level(), 1);
    rs::Entity* hudPoints = scene().Find("HUD/Hud/Points/Value");
    ASSERT_NE(hudPoints, nullptr);
    EXPECT_EQ(hudPoints->GetComponent<rs::Text>()->text, std::to_string(100 + total));
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

}  // namespace
