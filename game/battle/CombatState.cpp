/*
 * Turns battle events into changes of state. Enter and Exit bind and unbind the same set of
 * handlers, covering level, death, pickups, time limit, pause action and window focus. Nearly
 * every handler ends in Leave, which changes state only while combat is the owner's current state.
 * When several events arrive together, the first to change the state therefore wins and the later
 * ones have no effect on it.
 */
#include "game/battle/CombatState.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "engine/input/PlayerInput.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundEffectSO.h"
#include "game/battle/ChestState.h"
#include "game/battle/DevilDealState.h"
#include "game/battle/GameTimer.h"
#include "game/battle/PauseState.h"
#include "game/battle/PlayerDeadState.h"
#include "game/battle/PlayerSurvivedState.h"
#include "game/battle/PowerupMenuState.h"
#include "game/core/NotificationExtensions.h"
#include "game/input/ShootingCursor.h"
#include "game/pickups/ChestPickup.h"
#include "game/pickups/DevilDealPickup.h"
#include "game/player/PlayerXP.h"
#include "game/shared/BackHandlers.h"
#include "game/shared/Health.h"

namespace corvid {
namespace {
const rs::Reflect<CombatState> kCombatState =
    rs::Reflect<CombatState>("CombatState").Method("SetPause", &CombatState::SetPause);

// Returns null when there is no input or no such action; both binding and unbinding then skip the
// pause action.
rs::InputAction* PauseAction(rs::PlayerInput* input) { return input ? input->FindAction("Pause") : nullptr; }
}  // namespace

void CombatState::Enter() {
    GameState::Enter();  // the bindings
    Show(mouseAmmoUI());
    if (ShootingCursor* cursor = shootingCursor()) cursor->EnableGamepadCusor();
    // With nothing selected, a submit press during the battle cannot trigger a button left
    // selected by a menu.
    if (rs::EventSystem* events = rs::EventSystem::current()) events->SetSelected(nullptr);
}

void CombatState::Exit() {
    GameState::Exit();
    Hide(mouseAmmoUI());
    if (ShootingCursor* cursor = shootingCursor()) cursor->DisableGamepadCursor();
}

// Each source is optional and is skipped when absent. A binding added here needs its counterpart
// in RemoveListeners, or it stays on after combat is left and builds up with each return.
void CombatState::AddListeners() {
    if (Player::PlayerXP* xp = playerXP()) xp->OnLevelChanged.AddListener(this, &CombatState::OnLevelUP);
    if (Health* health = playerHealth()) health->onDeath.AddListener(this, &CombatState::OnDeath);
    AddObserver(this, NotificationHandler::Bind(this, &CombatState::OnChestPickup),
                Pickups::ChestPickup::ChestPickupEvent);
    AddObserver(this, NotificationHandler::Bind(this, &CombatState::OnDevilDealPickup),
                Pickups::DevilDealPickup::DevilDealPickupEvent);
    AddObserver(this, NotificationHandler::Bind(this, &CombatState::OnTimerReached), GameTimer::TimeLimitNotification);
    if (rs::InputAction* pause = PauseAction(playerInput()))
        pause->started.AddListener(this, &CombatState::OnPauseAction);
    rs::Runtime::Current().focusChanged.AddListener(this, &CombatState::OnFocusChanged);
}

// Observers are removed by binding the same receiver and method again, so both must match
// AddListeners exactly, as must the notification name.
void CombatState::RemoveListeners() {
    if (Player::PlayerXP* xp = playerXP()) xp->OnLevelChanged.RemoveListener(this, &CombatState::OnLevelUP);
    if (Health* health = playerHealth()) health->onDeath.RemoveListener(this, &CombatState::OnDeath);
    RemoveObserver(this, NotificationHandler::Bind(this, &CombatState::OnChestPickup),
                   Pickups::ChestPickup::ChestPickupEvent);
    RemoveObserver(this, NotificationHandler::Bind(this, &CombatState::OnDevilDealPickup),
                   Pickups::DevilDealPickup::DevilDealPickupEvent);
    RemoveObserver(this, NotificationHandler::Bind(this, &CombatState::OnTimerReached),
                   GameTimer::TimeLimitNotification);
    if (rs::InputAction* pause = PauseAction(playerInput())) {
        pause->started.RemoveListener(this, &CombatState::OnPauseAction);
    }
    // Asks for the runtime only if one exists, so unbinding does not depend on it still being
    // there.
    if (rs::Runtime::Exists()) rs::Runtime::Current().focusChanged.RemoveListener(this, &CombatState::OnFocusChanged);
}

// A state without an owner is not current, so Leave can use the owner without a check of its own.
bool CombatState::IsCurrent() const { return owner() && owner()->CurrentState() == this; }

void CombatState::OnLevelUP(int) {
    // Leave makes this check too, but by then the sound would have played for a menu that does not
    // open.
    if (!IsCurrent()) return;
    if (Audio::SoundEffectSO* sfx = levelUpSFX()) sfx->Play();
    Leave<PowerupMenuState>();
}

void CombatState::OnDeath() {
    rs::Log::Info("The player died: the run is over");
    Leave<PlayerDeadState>();
}

void CombatState::OnChestPickup(const NotificationArg&, const NotificationArg&) { Leave<ChestState>(); }

void CombatState::OnDevilDealPickup(const NotificationArg&, const NotificationArg&) { Leave<DevilDealState>(); }

void CombatState::OnTimerReached(const NotificationArg&, const NotificationArg&) {
    // Checked before the log line, so that a player who has just died is not also reported as
    // having survived.
    if (!IsCurrent()) return;
    rs::Log::Info("The time limit was reached: the player survived");
    Leave<PlayerSurvivedState>();
}

void CombatState::OnPauseAction(const rs::InputAction::CallbackContext&) {
    // The overlay is asked first; once it has handled the press, the same press must not open the
    // pause menu as well.
    if (BackHandlers::HandleBack()) return;  // an overlay (the video's message box) took it
    Leave<PauseState>();
}

void CombatState::OnFocusChanged(bool focused) {
    // Only losing the focus matters. Getting it back does nothing here, so the battle does not
    // resume by itself.
    if (!focused) Leave<PauseState>();
}

void CombatState::SetPause() { Leave<PauseState>(); }

}  // namespace corvid
