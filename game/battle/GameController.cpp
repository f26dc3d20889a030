/*
 * Sets up the battle's state machine when the scene starts. The reflection table exposes the
 * controller's fields by name, and the states read those fields through GameState. Start reserves
 * room for tweens, creates the states and enters InitState, from which the states pass control on
 * through ChangeState. The order in Start matters: the tween room comes first because InitState
 * starts tweens, and the change of state comes last, when the other states already exist.
 */
#include "game/battle/GameController.h"

#include "engine/audio/AudioClipField.h"
#include "engine/data/Reflect.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundEffectSO.h"
#include "game/battle/CameraRig.h"
#include "game/battle/ChestState.h"
#include "game/battle/ChestUIController.h"
#include "game/battle/CombatState.h"
#include "game/battle/DevilDealState.h"
#include "game/battle/EndScreenUIC.h"
#include "game/battle/InitState.h"
#include "game/battle/OptionsState.h"
#include "game/battle/PauseState.h"
#include "game/battle/PlayerDeadState.h"
#include "game/battle/PlayerSurvivedState.h"
#include "game/battle/PowerupMenuState.h"
#include "game/core/PauseController.h"
#include "game/effects/ScreenFlash.h"
#include "game/input/ShootingCursor.h"
#include "game/player/PlayerXP.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/shared/Health.h"
#include "game/ui/Panel.h"
#include "game/ui/PowerupMenu.h"

namespace corvid {
namespace {
// Each string is the name under which the field is known outside the code, so renaming one also
// affects the scenes that use it. A new scene reference needs a line here besides its member in
// the header and, for the states to read it, a shortcut in GameState. The table is a
// namespace-scope constant, built once and not per controller.
const rs::Reflect<GameController> kGameController =
    rs::Reflect<GameController>("GameController")
        .Field("playerInput", &GameController::playerInput)
        .Field("pauseController", &GameController::pauseController)
        .Field("powerupGenerator", &GameController::powerupGenerator)
        .Field("player", &GameController::player)
        .Field("playerHealth", &GameController::playerHealth)
        .Field("playerXP", &GameController::playerXP)
        .Field("playerFogRevealer", &GameController::playerFogRevealer)
        .Field("playerCameraRig", &GameController::playerCameraRig)
        .Field("battleMusic", &GameController::battleMusic)
        .Field("youSurvivedSFX", &GameController::youSurvivedSFX)
        .Field("youDiedSFX", &GameController::youDiedSFX)
        .Field("powerupMenuSFX", &GameController::powerupMenuSFX)
        .Field("levelUpSFX", &GameController::levelUpSFX)
        .Field("levelupAnimator", &GameController::levelupAnimator)
        .Field("screenFlash", &GameController::screenFlash)
        .Field("shootingCursor", &GameController::shootingCursor)
        .Field("hud", &GameController::hud)
        .Field("chestUIController", &GameController::chestUIController)
        .Field("powerupMenuPanel", &GameController::powerupMenuPanel)
        .Field("powerupMenu", &GameController::powerupMenu)
        .Field("powerupRerollButton", &GameController::powerupRerollButton)
        .Field("devilDealMenuPanel", &GameController::devilDealMenuPanel)
        .Field("devilDealMenu", &GameController::devilDealMenu)
        .Field("devilDealLeaveButton", &GameController::devilDealLeaveButton)
        .Field("endScreenUIC", &GameController::endScreenUIC)
        .Field("quitToTitleButton", &GameController::quitToTitleButton)
        .Field("pauseMenu", &GameController::pauseMenu)
        .Field("pauseResumeButton", &GameController::pauseResumeButton)
        .Field("optionsButton", &GameController::optionsButton)
        .Field("giveupButton", &GameController::giveupButton)
        .Field("optionsMenu", &GameController::optionsMenu)
        .Field("optionsBackButton", &GameController::optionsBackButton)
        .Field("mouseAmmoUI", &GameController::mouseAmmoUI)
        .Field("powerupListUI", &GameController::powerupListUI);
}  // namespace

void GameController::Start() {
    // The capacity is a limit on tweens running at once, not memory taken now. Without a current
    // tween system the step is skipped and the battle still starts.
    if (rs::TweenSystem* tweens = rs::TweenSystem::Current()) tweens->Init(kTweenCapacity);
    // The states the night can enter are made now, while the battle loads, rather than when first entered (the
    // first chest or devil deal may come late in the night); each is entered first where it always was.
    GetState<CombatState>();
    // The returned states are not needed: the call is made for its effect, since asking for a
    // state that the entity lacks creates it.
    GetState<PowerupMenuState>();
    GetState<ChestState>();
    GetState<DevilDealState>();
    GetState<PauseState>();
    GetState<OptionsState>();
    GetState<PlayerDeadState>();
    GetState<PlayerSurvivedState>();
    // InitState is missing from the list above because it is made and entered in this one step, so
    // creating it earlier would gain nothing.
    ChangeState<InitState>();
}

}  // namespace corvid
