// The battle controller, its states and the score keeper as a scene names them: every reference read from
// the data, and the on-screen pause button bound to combat in the scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/data/TreeLoader.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/battle/CombatState.h"
#include "game/battle/GameController.h"
#include "game/battle/GameTimer.h"
#include "game/battle/PauseState.h"
#include "game/battle/ScoreCalculator.h"
#include "game/core/PauseController.h"
#include "game/player/PlayerXP.h"
#include "game/shared/Health.h"
#include "game/ui/Panel.h"

namespace corvid {
namespace {

// Parses a scene from JSON text, builds it into a test world and steps it until combat has begun.
// From there the test goes through the objects the scene named: it finds the controller by entity
// name, follows its references to the fog entity, the HUD and the resume button, and presses the
// pause button, whose click handler exists only in the data. The tween system has to be in the
// runtime before the world is stepped, and is taken out again before it goes out of scope.
TEST(BattleSceneData, TheControllerReadsItsReferencesAndTheSceneBindsThePauseButton) {
    rs::testing::TestWorld world;
    rs::TweenSystem tweens;
    world.runtime().AddSystem(tweens);
    // A reference is written as a path of entity names with an optional component after the colon:
    // "#Player" gives the entity itself, "#Player/CameraRig:CameraRig" a component on a child.
    // CombatState is listed as a component because the pause button's onClick names it as its
    // target.
    const auto scene = nlohmann::json::parse(R"({"entities": [
        {"name": "PauseSwitch", "components": [{"type": "PauseController"}, {"type": "Minipause"}]},
        {"name": "Timer", "components": [{"type": "GameTimer", "timeLimit": 600},
                                         {"type": "ScoreCalculator", "gameTimer": "#Timer:GameTimer",
                                          "playerXP": "#Player:PlayerXP"}]},
        {"name": "Player", "tag": "Player", "components": [{"type": "Health", "maxHP": 5}, {"type": "PlayerXP"}],
         "children": [{"name": "PlayerVision"}, {"name": "CameraRig", "components": [{"type": "CameraRig"}]}]},
        {"name": "HUD", "components": [{"type": "CanvasGroup"}, {"type": "Panel"}]},
        {"name": "PauseMenu", "components": [{"type": "CanvasGroup"}, {"type": "Panel"}],
         "children": [{"name": "Resume", "components": [{"type": "Button"}]},
                      {"name": "Options", "components": [{"type": "Button"}]},
                      {"name": "GiveUp", "components": [{"type": "Button"}]}]},
        {"name": "OptionsMenu", "components": [{"type": "CanvasGroup"}, {"type": "Panel"}],
         "children": [{"name": "Back", "components": [{"type": "Button"}]}]},
        {"name": "PauseButton", "components": [{"type": "Button", "onClick": [
            {"target": "#GameController:CombatState", "method": "SetPause"}]}]},
        {"name": "GameController", "components": [
            {"type": "GameController", "pauseController": "#PauseSwitch:PauseController",
             "player": "#Player", "playerHealth": "#Player:Health", "playerXP": "#Player:PlayerXP",
             "playerFogRevealer": "#Player/PlayerVision", "playerCameraRig": "#Player/CameraRig:CameraRig",
             "battleMusic": null, "hud": "#HUD:Panel", "pauseMenu": "#PauseMenu:Panel",
             "pauseResumeButton": "#PauseMenu/Resume:Button", "optionsButton": "#PauseMenu/Options:Button",
             "giveupButton": "#PauseMenu/GiveUp:Button", "optionsMenu": "#OptionsMenu:Panel",
             "optionsBackButton": "#OptionsMenu/Back:Button"},
            {"type": "CombatState"}]}]})");
    rs::TreeLoader::BuildScene(scene, "scenes/Battle.json", *world.runtime().activeScene());
    // The start-up runs before combat and takes up to 1.6 s of real time in the battle flow test,
    // so 1.7 s leaves a margin of 0.1 s.
    world.StepSeconds(1.7f);

    const auto* controllerEntity = world.runtime().activeScene()->Find("GameController");
    ASSERT_NE(controllerEntity, nullptr);
    auto* controller = controllerEntity->GetComponent<GameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->CurrentState(), controller->GetState<CombatState>());
    EXPECT_EQ(controller->playerFogRevealer->name(), "PlayerVision");
    EXPECT_TRUE(controller->hud->interactable());

    // The change to PauseState shows that both the target and the method name in the onClick entry
    // were resolved.
    world.runtime().activeScene()->Find("PauseButton")->GetComponent<rs::Button>()->Press();
    EXPECT_EQ(controller->CurrentState(), controller->GetState<PauseState>());
    EXPECT_EQ(rs::Time::timeScale(), 0);
    controller->pauseResumeButton->Press();
    EXPECT_EQ(rs::Time::timeScale(), 1);

    // Asserted first because the next line goes through the pointer. No experience has been
    // gained, so the score holds no levels.
    ASSERT_NE(ScoreCalculator::SharedInstance.get(), nullptr);
    EXPECT_EQ(ScoreCalculator::SharedInstance->GetScore().levelsEarned, 0);
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u) << world.log().Text();
    EXPECT_EQ(world.log().Count(rs::LogLevel::Warning), 0u) << world.log().Text();
    // tweens is declared after world and so is destroyed before it; the runtime has to let go of
    // it while it still exists.
    world.runtime().RemoveSystem(tweens);
}

}  // namespace
}  // namespace corvid
