// The HUD of the real Battle scene, and the stand-in title scene in front of it: what they show from the save
// file, the player's health, experience and magazine, which panels each battle state shows, and the way from
// the title's play button into a battle.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameHost.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameController.h"
#include "game/battle/PauseState.h"
#include "game/battle/PointsTracker.h"
#include "game/input/ScreenPlacement.h"
#include "game/input/ShootingCursor.h"
#include "game/progression/SaveSystem.h"
#include "game/shared/Health.h"
#include "game/ui/HealthUI.h"
#include "game/weapons/Ammo.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace {

class HudScenes : public ::testing::Test, protected rs::testing::RealGame {
protected:
    ~HudScenes() override {
        corvid::PointsTracker::SetPts(0);
        corvid::SaveSystem::data.reset();
    }
    rs::Entity& Find(const char* path) {
        rs::Entity* e = scene().Find(path);
        EXPECT_NE(e, nullptr) << path;
        return e ? *e : *scene().GetRootEntities().front();
    }
    std::string TextOf(const char* path) {
        rs::Text* t = Find(path).GetComponent<rs::Text>();
        return t ? t->text : "(no label)";
    }
    float AlphaOf(const char* path) { return Find(path).GetComponent<rs::CanvasGroup>()->alpha; }
    std::string MusicPlaying() const {
        const corvid::Audio::AudioManager* audio = corvid::Audio::AudioManager::Instance;
        if (!audio || !audio->musicSource || !audio->musicSource->clip()) return "";
        return audio->musicSource->clip()->name();
    }
};

TEST_F(HudScenes, BattleHudShowsThePlayerAndFollowsTheBattleStates) {
    ASSERT_TRUE(host.LoadContent()) << log.Text();
    corvid::PointsTracker::SetPts(1066);
    ASSERT_TRUE(host.runtime().LoadSceneNow("Battle")) << log.Text();
    Play(2.5f);  // the start-up routine shows the HUD and enters combat after about 1.5 s

    EXPECT_FLOAT_EQ(AlphaOf("HUD/Hud"), 1);
    EXPECT_FLOAT_EQ(AlphaOf("HUD/MouseAmmo"), 1) << "shown during combat";
    EXPECT_FLOAT_EQ(AlphaOf("PowerupList/Panel"), 0);
    auto* hearts = Find("HUD/Hud/Hearts").GetComponent<corvid::UI::HealthUI>();
    auto* health = Find("Player").GetComponent<Health>();
    ASSERT_EQ(hearts->hearts.size(), static_cast<std::size_t>(health->maxHP()));
    EXPECT_EQ(hearts->hp, health->HP);
    EXPECT_EQ(TextOf("HUD/Hud/Points/Value"), "1066");
    EXPECT_EQ(TextOf("HUD/Hud/Timer").substr(0, 4), "14:5");
    EXPECT_EQ(TextOf("HUD/MouseAmmo/Content/Amount"), TextOf("HUD/MouseAmmo/Content/Max"));
    EXPECT_FALSE(TextOf("HUD/Hud/Points/Caption").empty());
    EXPECT_FLOAT_EQ(Find("HUD/Hud/XPBar").GetComponent<rs::Slider>()->maxValue, 15);  // the cost of level 2

    health->HPChange(-2);
    EXPECT_EQ(hearts->hp, health->HP);
    EXPECT_EQ(hearts->hearts.front()->name(), "Heart");
    EXPECT_EQ(hearts->hearts.back()->name(), "EmptyHeart");

    // The count stays beside the aiming cursor and hides with it: aiming with the touch joystick shows the
    // cursor, letting go hides it.
    corvid::ShootingCursor* aim = corvid::ShootingCursor::Instance;
    ASSERT_NE(aim, nullptr);
    for (int frame = 0; frame < 6; ++frame) {
        aim->Dir = {1, 0.5f};  // held, as the joystick holds it
        host.runtime().Tick(1.0f / 60.0f);
    }
    rs::Entity& cursor = Find("HUD/Crosshair");
    ASSERT_TRUE(cursor.activeInHierarchy());
    const rs::Vec2 at = corvid::ScreenPlacement::ScreenPosition(cursor);
    const rs::Vec2 beside = corvid::ScreenPlacement::ScreenPosition(Find("HUD/MouseAmmo"));
    EXPECT_GT(beside.x - at.x, 20);
    EXPECT_LT(beside.x - at.x, 80);
    EXPECT_NEAR(beside.y, at.y, 20);
    EXPECT_TRUE(Find("HUD/MouseAmmo/Content").activeSelf());
    aim->Dir = {0, 0};
    Play(0.1f);
    EXPECT_FALSE(cursor.activeSelf());
    EXPECT_FALSE(Find("HUD/MouseAmmo/Content").activeSelf());

    // Emptying the magazine starts a reload: its bar shows, the HUD stays.
    auto* ammo = Find("Player/Gun").GetComponent<corvid::Ammo>();
    ammo->UseAmmo(ammo->amount());
    EXPECT_EQ(TextOf("HUD/MouseAmmo/Content/Amount"), "0");
    Play(0.2f);
    EXPECT_TRUE(Find("HUD/Reload").activeSelf());
    EXPECT_TRUE(Find("HUD").activeInHierarchy());
    Play(3);
    EXPECT_FALSE(Find("HUD/Reload").activeSelf());
    EXPECT_TRUE(Find("HUD").activeInHierarchy());
    EXPECT_EQ(TextOf("HUD/MouseAmmo/Content/Amount"), TextOf("HUD/MouseAmmo/Content/Max"));

    // The pause menu shows the powerups taken and hides the ammunition by the cursor.
    auto* controller = Find("GameController").GetComponent<corvid::GameController>();
    controller->ChangeState<corvid::PauseState>();
    Play(0.5f);
    EXPECT_FLOAT_EQ(AlphaOf("HUD/MouseAmmo"), 0);
    EXPECT_FLOAT_EQ(AlphaOf("PowerupList/Panel"), 1);
    EXPECT_FALSE(TextOf("PowerupList/Panel/Title").empty());
    controller->GetState<corvid::PauseState>()->OnResume();
    Play(0.5f);
    EXPECT_FLOAT_EQ(AlphaOf("HUD/MouseAmmo"), 1);
    EXPECT_FLOAT_EQ(AlphaOf("PowerupList/Panel"), 0);

    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

TEST_F(HudScenes, TitleShowsTheSavedPointsAndItsPlayButtonStartsABattle) {
    std::ofstream(dataDir.path() / corvid::SaveSystem::kFileName) << R"({"points":240})";
    ASSERT_TRUE(host.LoadContent()) << log.Text();
    ASSERT_TRUE(host.runtime().LoadSceneNow("TitleScreen")) << log.Text();
    Play(0.5f);
    ASSERT_TRUE(corvid::SaveSystem::data);
    EXPECT_EQ(corvid::SaveSystem::data->points, 240);
    EXPECT_EQ(corvid::PointsTracker::pts(), 240);
    EXPECT_EQ(TextOf("Canvas/Menu/Points/Value"), "240");
    EXPECT_FALSE(TextOf("Canvas/Menu/Play/Label").empty());
    EXPECT_EQ(MusicPlaying(), "title");

    // A press and release on the play button, as a finger would.
    const rs::Vec2 at = Find("Canvas/Menu/Play").GetComponent<rs::RectTransform>()->screenRect().center();
    rs::EventSystem* events = rs::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->PointerDown(0, at);
    events->PointerUp(0, at);
    Play(0.5f);
    EXPECT_EQ(scene().name(), "TitleScreen") << "the music fades out first";
    Play(1.5f);
    ASSERT_EQ(scene().name(), "Battle");
    Play(2.5f);
    EXPECT_EQ(MusicPlaying(), "battle");
    EXPECT_EQ(TextOf("HUD/Hud/Points/Value"), "240");
    EXPECT_EQ(rs::testing::LogProblems(log), "");
}

}  // namespace
