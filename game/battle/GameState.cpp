/*
 * Gives the battle states their common ground. Awake finds the controller once and keeps it in
 * _owner; each shortcut then reads a field of that controller at the moment of the call and gives
 * null when there is no controller. The helpers build on these shortcuts, so a state can pause,
 * show panels, animate the vision or go back to the battle in a scene that lacks some of the
 * references: the step is skipped, with a warning where the pause switch is missing.
 * ReturnToBattle is where a player's death is turned into the choice of the next state.
 */
#include "game/battle/GameState.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/battle/CameraRig.h"
#include "game/battle/ChestUIController.h"
#include "game/battle/CombatState.h"
#include "game/battle/EndScreenUIC.h"
#include "game/battle/PlayerDeadState.h"
#include "game/core/PauseController.h"
#include "game/effects/ScreenFlash.h"
#include "game/input/ShootingCursor.h"
#include "game/player/PlayerXP.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/shared/Health.h"
#include "game/ui/Panel.h"
#include "game/ui/PowerupMenu.h"
#include "game/ui/TapGuard.h"

namespace corvid {
namespace {
/// A reference field of the controller, or nullptr without a controller.
template <class T>
T* Read(const GameController* o, rs::Ref<T> GameController::*field) {
    // The field is passed as a pointer to member, so T follows from it and one function serves the
    // references of different types.
    return o ? (o->*field).get() : nullptr;
}
}  // namespace

// A state that overrides Awake has to call this one too: without it _owner stays empty and the
// shortcuts give null even where a controller exists.
void GameState::Awake() {
    _owner = GetComponentInParent<GameController>(true);
    // Only a warning: the state lives on, and its shortcuts and helpers do nothing useful but do
    // not dereference the missing controller.
    if (!_owner) rs::Log::Warning("\"" + entity().Path() + "\": a battle state without a GameController");
}

// Nothing is cached here or in the shortcuts below, so a reference changed on the controller is
// seen at the next call. Callers have to check the result for null.
rs::PlayerInput* GameState::playerInput() const { return Read(owner(), &GameController::playerInput); }
Core::PauseController* GameState::pauseController() const { return Read(owner(), &GameController::pauseController); }
PowerupSystem::PowerupGenerator* GameState::powerupGenerator() const {
    return Read(owner(), &GameController::powerupGenerator);
}
rs::Entity* GameState::player() const { return Read(owner(), &GameController::player); }
Health* GameState::playerHealth() const { return Read(owner(), &GameController::playerHealth); }
Player::PlayerXP* GameState::playerXP() const { return Read(owner(), &GameController::playerXP); }
rs::Entity* GameState::playerFogRevealer() const { return Read(owner(), &GameController::playerFogRevealer); }

void GameState::ScaleVision(rs::Vec3 to, float seconds, rs::Ease ease, bool realTime) const {
    rs::Entity* fog = playerFogRevealer();
    rs::TweenSystem* tweens = rs::TweenSystem::Current();
    // With either one missing the scale stays as it is; it does not jump to the target.
    if (!fog || !tweens) return;
    // Cancelled before the new tween is made, otherwise an older scale tween would go on writing
    // the same scale and the two would fight. The other order would cancel the new tween as well.
    tweens->Cancel(*fog);
    tweens->Scale(*fog, to, seconds).SetEase(ease).SetIgnoreTimeScale(realTime);
}
CameraRig* GameState::playerCameraRig() const { return Read(owner(), &GameController::playerCameraRig); }
rs::Animator* GameState::levelupAnimator() const { return Read(owner(), &GameController::levelupAnimator); }
ScreenFlash* GameState::screenFlash() const { return Read(owner(), &GameController::screenFlash); }
ShootingCursor* GameState::shootingCursor() const { return Read(owner(), &GameController::shootingCursor); }
UI::Panel* GameState::hud() const { return Read(owner(), &GameController::hud); }
ChestUIController* GameState::chestUIController() const { return Read(owner(), &GameController::chestUIController); }
UI::Panel* GameState::powerupMenuPanel() const { return Read(owner(), &GameController::powerupMenuPanel); }
UI::PowerupMenu* GameState::powerupMenu() const { return Read(owner(), &GameController::powerupMenu); }
UI::PowerupMenu* GameState::devilDealMenu() const { return Read(owner(), &GameController::devilDealMenu); }
EndScreenUIC* GameState::endScreenUIC() const { return Read(owner(), &GameController::endScreenUIC); }
rs::Button* GameState::powerupRerollButton() const { return Read(owner(), &GameController::powerupRerollButton); }
UI::Panel* GameState::devilDealMenuPanel() const { return Read(owner(), &GameController::devilDealMenuPanel); }
rs::Button* GameState::devilDealLeaveButton() const { return Read(owner(), &GameController::devilDealLeaveButton); }
rs::Button* GameState::quitToTitleButton() const { return Read(owner(), &GameController::quitToTitleButton); }
UI::Panel* GameState::pauseMenu() const { return Read(owner(), &GameController::pauseMenu); }
rs::Button* GameState::pauseResumeButton() const { return Read(owner(), &GameController::pauseResumeButton); }
rs::Button* GameState::optionsButton() const { return Read(owner(), &GameController::optionsButton); }
rs::Button* GameState::giveupButton() const { return Read(owner(), &GameController::giveupButton); }
UI::Panel* GameState::optionsMenu() const { return Read(owner(), &GameController::optionsMenu); }
rs::Button* GameState::optionsBackButton() const { return Read(owner(), &GameController::optionsBackButton); }
UI::Panel* GameState::mouseAmmoUI() const { return Read(owner(), &GameController::mouseAmmoUI); }
UI::Panel* GameState::powerupListUI() const { return Read(owner(), &GameController::powerupListUI); }

// This field and the sound effects below are not rs::Ref, so they do not go through Read. The clip
// is returned as a shared_ptr copy, which keeps it alive for as long as the caller holds it.
std::shared_ptr<const rs::AudioClip> GameState::battleMusic() const { return owner() ? owner()->battleMusic : nullptr; }
Audio::SoundEffectSO* GameState::youSurvivedSFX() const { return owner() ? owner()->youSurvivedSFX : nullptr; }
Audio::SoundEffectSO* GameState::youDiedSFX() const { return owner() ? owner()->youDiedSFX : nullptr; }
Audio::SoundEffectSO* GameState::powerupMenuSFX() const { return owner() ? owner()->powerupMenuSFX : nullptr; }
Audio::SoundEffectSO* GameState::levelUpSFX() const { return owner() ? owner()->levelUpSFX : nullptr; }

// A state that pauses on entering has to call UnPause on leaving, as InitState does; nothing here
// does it for the state.
void GameState::Pause() const {
    if (Core::PauseController* p = pauseController()) p->Pause();
    else
        rs::Log::Warning("\"" + entity().Path() +
                         "\": the GameController has no pauseController, so the game is not paused");
}

void GameState::UnPause() const {
    if (Core::PauseController* p = pauseController()) p->UnPause();
    else
        rs::Log::Warning("\"" + entity().Path() +
                         "\": the GameController has no pauseController, so the game is not resumed");
}

// Static, since it works on the one audio manager and needs no controller. Without a manager the
// call has no effect.
void GameState::SetLowPassFilter(bool isOn) {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance) audio->SetLowPassFilter(isOn);
}

// The guard is opened on the panel's own entity, after the panel is shown, so showing a panel
// directly through Panel::Show goes past this step.
void GameState::Show(UI::Panel* panel) {
    if (!panel) return;
    panel->Show();
    // A choice screen takes no tap until its guard time has passed.
    UI::TapGuard::OpenOn(&panel->entity());
}

void GameState::Hide(UI::Panel* panel) {
    if (panel) panel->Hide();
}

// A missing health reference counts as alive, so ReturnToBattle then goes on with combat.
bool GameState::PlayerIsDead() const {
    const Health* health = playerHealth();
    return health && health->isDead();
}

void GameState::ReturnToBattle() const {
    GameController* o = owner();
    if (!o) return;
    // Death is checked before combat is entered, because a powerup just taken may have cost the
    // last hit point. With 1 hit point left and a price of 1, the run ends here instead of going
    // through CombatState.
    if (PlayerIsDead()) o->ChangeState<PlayerDeadState>();
    else o->ChangeState<CombatState>();
}

}  // namespace corvid
