// The rewarded videos and advertisements of the real Battle scene, played through taps with the desktop's
// stand-in host: the extra life, taking the selected level-up powerup, rolling the offer again, the
// interstitial on pause and on death; and a phone sending the game to the background mid-battle.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/TextFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/battle/CombatState.h"
#include "game/battle/GameController.h"
#include "game/battle/PauseState.h"
#include "game/battle/PowerupMenuState.h"
#include "game/mobile/AdLib.h"
#include "game/mobile/DesktopHost.h"
#include "game/mobile/MsgLib.h"
#include "game/player/PlayerXP.h"
#include "game/progression/SaveSystem.h"
#include "game/shared/Health.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

// Drives offers and advertisements in a freshly loaded battle, with a DesktopHost installed as the
// current host bridge. Taps enter through the event system at screen positions, Play moves the
// game on, and the tests read the outcome from the message box, the player's Health, the
// controller's state, the time scale and the host's counters. The host must be installed before
// the scene loads. The bridge pointer and the time scale outlive a test, so TearDown puts both
// back.
class RewardedVideos : public ::testing::Test, protected rs::testing::RealGame {
protected:
    mobile::DesktopHost stand_in;
    // Borrowed from the loaded scene; good only while Battle stays loaded.
    GameController* controller = nullptr;

    void SetUp() override {
        // Set before Load, so a request made while the scene starts already reaches this host.
        rs::HostBridge::SetCurrent(&stand_in);
        ASSERT_TRUE(Load("Battle"));
        Play(2.0f);
        controller = FindInScene<GameController>();
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(In<CombatState>());
        // The line says in Chinese that the Android 2.0 SDK reflection succeeded. A fatal failure
        // in SetUp skips the test body, so no test taps an offer without this connection.
        ASSERT_TRUE(log.Contains("安卓2.0sdk反射成功"));
    }
    void TearDown() override {
        // Runs even when SetUp failed, and before stand_in is destroyed, so the bridge never keeps
        // a dangling pointer.
        rs::HostBridge::SetCurrent(nullptr);
        // Some tests end with time stopped at 0; the next one's opening seconds of play need it
        // running.
        rs::Time::setTimeScale(1);
    }
    template <class S>
    bool In() {
        // Compares addresses: the current state must be the very instance GetState returns for S.
        return controller->CurrentState() == controller->GetState<S>();
    }
    /// An entity of the battle, or of the bridge kept across loads.
    rs::Entity* Find(const char* path) {
        rs::Entity* e = scene().Find(path);
        if (!e) e = host.runtime().lastingScene().Find(path);
        // EXPECT rather than ASSERT, since a fatal check cannot return from a function with a
        // result; a wrong path is reported and gives null.
        EXPECT_NE(e, nullptr) << path;
        return e;
    }
    /// A finger down and up on the middle of an interface element.
    void Tap(const char* path) {
        rs::Entity* e = Find(path);
        ASSERT_NE(e, nullptr);
        // The finger goes to a point, not to an element, so with this one hidden it would land on
        // whatever else lies there.
        ASSERT_TRUE(e->activeInHierarchy()) << path << " is not on screen";
        const rs::Vec2 at = e->GetComponent<rs::RectTransform>()->screenRect().center();
        rs::EventSystem* events = rs::EventSystem::current();
        ASSERT_NE(events, nullptr);
        events->PointerDown(0, at);
        events->PointerUp(0, at);
        // About three frames at 60 a second, for the game to act on the tap.
        Play(0.05f);
    }
    bool VideoOnScreen() { return Find("AndroidCustomAPI/VideoScreen")->GetComponent<rs::Canvas>()->enabled(); }
    std::string BoxText() {
        MsgLib* box = MsgLib::Instance();
        // A missing box and a hidden one read the same, so one string comparison covers both
        // presence and text.
        return box && box->Showing() ? box->MsgText->text : "(no box)";
    }
    Health& PlayerHealth() { return *scene().Find("Player")->GetComponent<Health>(); }
};

TEST_F(RewardedVideos, AnExtraLifeForAWatchedVideoAtTwoHearts) {
    Health& health = PlayerHealth();
    const int maxHP = health.maxHP();
    ASSERT_GE(maxHP, 3);
    EXPECT_FALSE(Find("TouchControls/ExtraLife")->activeSelf()) << "offered only at one or two hearts";
    // HPChange takes a difference: from 5 hearts, 2 - 5 = -3 leaves 2, whatever the start was.
    health.HPChange(2 - health.HP);
    Play(0.1f);
    ASSERT_EQ(health.HP, 2);

    Tap("TouchControls/ExtraLife");
    EXPECT_EQ(stand_in.rewardedShown, 1);
    EXPECT_TRUE(VideoOnScreen());
    EXPECT_EQ(BoxText(), MsgLib::kWaiting);
    Play(stand_in.rewardedSeconds + 0.5f);  // the video plays to its end

    EXPECT_FALSE(VideoOnScreen());
    EXPECT_EQ(health.maxHP(), maxHP + 1);
    // The reward raises the maximum by one and also heals one: 2 + 1 = 3, just past the offer's
    // limit.
    EXPECT_EQ(health.HP, 3);
    // One of three is used up; the video closed early below leaves the count at 3.
    EXPECT_EQ(AdLib::Instance()->ExtLife, 2);
    EXPECT_FALSE(Find("TouchControls/ExtraLife")->activeSelf()) << "hidden: the player has more than two hearts";
    EXPECT_EQ(BoxText(), MsgLib::kSuccess);
    EXPECT_EQ(rs::Time::timeScale(), 0) << "the battle waits under the box";

    Tap("MessageBox/Box/Close");
    Play(1.0f);
    EXPECT_EQ(BoxText(), "(no box)");
    EXPECT_EQ(rs::Time::timeScale(), 1) << "closing the box lets the battle go on";
    EXPECT_TRUE(In<CombatState>());
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(RewardedVideos, AVideoClosedEarlyEarnsNothingAndTimesOut) {
    Health& health = PlayerHealth();
    health.HPChange(1 - health.HP);
    Play(0.1f);
    const int maxHP = health.maxHP();
    Tap("TouchControls/ExtraLife");
    // Closed one second in, before the video's end, so no reward is earned.
    Play(1.0f);
    Tap("AndroidCustomAPI/VideoScreen/Close");
    EXPECT_FALSE(VideoOnScreen());
    Play(20.0f);
    EXPECT_EQ(BoxText(), MsgLib::kWaiting) << "the game waits for a confirmation that will not come";
    // Brackets the time limit: still waiting about 21 seconds after the offer was tapped, given up
    // by about 53.
    Play(32.0f);
    EXPECT_EQ(BoxText(), MsgLib::kTimeout);
    EXPECT_EQ(health.maxHP(), maxHP);
    EXPECT_EQ(AdLib::Instance()->ExtLife, 3);
    EXPECT_TRUE(Find("TouchControls/ExtraLife")->activeSelf()) << "still on offer";
}

TEST_F(RewardedVideos, BackClosesTheMessageBoxInsteadOfPausing) {
    Health& health = PlayerHealth();
    health.HPChange(1 - health.HP);
    Play(0.1f);
    Tap("TouchControls/ExtraLife");
    Play(1.0f);
    ASSERT_EQ(BoxText(), MsgLib::kWaiting);
    host.input().InjectKey(SDL_SCANCODE_AC_BACK, true);
    // The key stays down for two frames, so an update sees it pressed before the release.
    Play(2.0f / 60);
    host.input().InjectKey(SDL_SCANCODE_AC_BACK, false);
    Play(1.0f);
    EXPECT_EQ(BoxText(), "(no box)");
    EXPECT_TRUE(In<CombatState>()) << "no pause menu under the box";
    EXPECT_EQ(rs::Time::timeScale(), 1) << "the battle goes on";
}

TEST_F(RewardedVideos, TheLevelUpOfferTakenOrRolledAgainForAVideo) {
    PowerupMenuState* levelUp = controller->GetState<PowerupMenuState>();
    controller->playerXP->GainXP(Player::PlayerXP::XPToReach(2) + 1);
    Play(1.6f);  // the menu opens, then waits out its tap guard
    ASSERT_TRUE(In<PowerupMenuState>());

    // Taken: the selected powerup is applied as if confirmed, and the battle goes on.
    Tap("Screens/PowerupMenu/Choices/Choice1");
    ASSERT_GE(levelUp->powerupChoices.size(), 2u);
    // The list keeps hidden icons ready; the shown ones are the powerups taken.
    auto shownIcons = [this] {
        const auto& icons = Find("HUD/Hud/PowerupsTaken")->children();
        return std::count_if(icons.begin(), icons.end(), [](const rs::Entity* icon) { return icon->activeSelf(); });
    };
    // Only the difference is checked later, so icons already shown at the start do no harm.
    const auto iconsBefore = shownIcons();
    Tap("Screens/PowerupMenu/VideoTake");
    EXPECT_EQ(stand_in.rewardedShown, 1);
    Play(stand_in.rewardedSeconds + 0.5f);
    EXPECT_EQ(BoxText(), MsgLib::kSuccess);
    EXPECT_TRUE(log.Contains("获取激励奖励的技能成功"));
    Tap("MessageBox/Box/Close");
    Play(1.5f);
    EXPECT_TRUE(In<CombatState>());
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_EQ(shownIcons(), iconsBefore + 1) << "the powerup was applied";

    // Rolled again, at the next level-up: the offer is drawn anew and the menu stays.
    controller->playerXP->GainXP(Player::PlayerXP::XPToReach(3) + 1);
    Play(1.6f);  // the menu opens, then waits out its tap guard
    ASSERT_TRUE(In<PowerupMenuState>());
    // The first offer's lines go, so the checks below can be met only by the second roll.
    log.Clear();
    Tap("Screens/PowerupMenu/VideoReroll");
    EXPECT_EQ(stand_in.rewardedShown, 2);
    Play(stand_in.rewardedSeconds + 0.5f);
    EXPECT_TRUE(log.Contains("刷新技能列表"));
    EXPECT_EQ(BoxText(), "(no box)") << "a new offer needs no success message";
    EXPECT_TRUE(In<PowerupMenuState>());
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(RewardedVideos, AnAdvertisementWhenThePauseMenuOpensAndOnDeath) {
    Tap("TouchControls/PauseButton");
    ASSERT_TRUE(In<PauseState>());
    EXPECT_EQ(stand_in.interstitialsShown, 1);
    EXPECT_TRUE(VideoOnScreen());
    Tap("AndroidCustomAPI/VideoScreen/Close");
    EXPECT_FALSE(VideoOnScreen());
    controller->GetState<PauseState>()->OnResume();
    Play(1.5f);

    PlayerHealth().AutoKill();
    Play(3.0f);
    // The counters add up over the test: 1 from the pause, plus 1 of either kind from the death.
    EXPECT_EQ(stand_in.interstitialsShown + stand_in.fullScreenShown, 2) << "one more, full screen or not";
    EXPECT_TRUE(VideoOnScreen());
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(RewardedVideos, GoingToTheBackgroundPausesSilencesAndSaves) {
    SaveSystem::data = SaveData{};
    // A recognisable number to look for in the written file.
    SaveSystem::data->points = 321;
    rs::AudioSource* music = Audio::AudioManager::Instance->musicSource.get();
    // Must be playing first, or the silence checked below would prove nothing.
    ASSERT_TRUE(music && music->isPlaying());

    SDL_Event away{};
    away.type = SDL_APP_WILLENTERBACKGROUND;
    host.input().Feed(away);
    Play(0.2f);
    EXPECT_TRUE(In<PauseState>());
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_FALSE(music->isPlaying());
    // Read back from disk, as the value in memory would not show that a save took place.
    const auto saved = rs::TextFile::Read(SaveSystem::FilePath());
    ASSERT_TRUE(saved) << "the save is written on the way to the background";
    EXPECT_NE(saved->find("321"), std::string::npos) << *saved;

    // Back in front: the music plays on, and the battle waits in its pause menu for the player.
    SDL_Event back{};
    back.type = SDL_APP_DIDENTERFOREGROUND;
    host.input().Feed(back);
    Play(0.2f);
    // Coming back restores the sound only; the time scale stays at 0 until the player resumes.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(In<PauseState>());
    EXPECT_EQ(rs::Time::timeScale(), 0);
    // The save data is static, so it is emptied to keep the 321 points out of later tests.
    SaveSystem::data.reset();
}

}  // namespace
}  // namespace corvid
