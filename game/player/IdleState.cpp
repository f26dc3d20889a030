/*
 * Waits for a reason to leave idle: the fire and reload actions, the ammunition count and the
 * disableAction toggle can each lead to ShootingState, ReloadState or DisabledState. An accepted
 * fire action goes out through PlayerController::OnFire and comes back into OnPlayerFire, so the
 * controller's check for a dead player applies to it.
 */
#include "game/player/IdleState.h"

#include "engine/data/Reflect.h"
#include "engine/ui/EventSystem.h"
#include "game/player/DisabledState.h"
#include "game/player/PlayerController.h"
#include "game/player/ReloadState.h"
#include "game/player/ShootingState.h"
#include "game/weapons/Ammo.h"

namespace corvid::Player {
namespace {
const rs::Reflect<IdleState> kIdleState =
    rs::Reflect<IdleState>("IdleState").Method("OnPlayerFire", &IdleState::OnPlayerFire);
}  // namespace

void IdleState::Enter() {
    State::Enter();
    if (PlayerController* o = owner()) {
        o->moveSpeedMultiplier = 1;
        o->faceMouse = false;
    }
}

void IdleState::Exit() { State::Exit(); }

void IdleState::AddListeners() {
    PlayerController* o = owner();
    if (!o) return;
    if (rs::InputAction* fire = o->FireAction()) fire->performed.AddListener(this, &IdleState::OnFireAction);
    if (rs::InputAction* reload = o->ReloadAction()) reload->started.AddListener(this, &IdleState::OnReloadAction);
    if (Ammo* a = ammo()) a->OnAmmoChanged.AddListener(this, &IdleState::OnAmmoChange);
    o->disableAction.ToggleEvent.AddListener(this, &IdleState::OnDisableToggleChange);
}

// Mirrors AddListeners; a pair missing here would leave idle reacting after it has ended.
void IdleState::RemoveListeners() {
    PlayerController* o = owner();
    if (!o) return;
    if (rs::InputAction* fire = o->FireAction()) fire->performed.RemoveListener(this, &IdleState::OnFireAction);
    if (rs::InputAction* reload = o->ReloadAction()) reload->started.RemoveListener(this, &IdleState::OnReloadAction);
    if (Ammo* a = ammo()) a->OnAmmoChanged.RemoveListener(this, &IdleState::OnAmmoChange);
    o->disableAction.ToggleEvent.RemoveListener(this, &IdleState::OnDisableToggleChange);
}

// Without an Ammo component nothing counts as empty, so the player goes straight to ShootingState.
void IdleState::OnPlayerFire() {
    PlayerController* o = owner();
    if (!o) return;
    const Ammo* a = ammo();
    if (a && a->outOfAmmo()) o->ChangeState<ReloadState>();
    else o->ChangeState<ShootingState>();
}

void IdleState::OnFireAction(const rs::InputAction::CallbackContext& context) {
    // A click on the joysticks, the pause button or a menu is the interface's, not a shot.
    if (context.device == rs::InputDevice::Mouse) {
        const rs::EventSystem* events = rs::EventSystem::current();
        // With no current event system the click counts as a shot; other devices skip this test
        // altogether.
        if (events && events->IsPointerOverUI(rs::kMousePointerId)) return;
    }
    if (PlayerController* o = owner()) o->OnFire();
}

void IdleState::OnReloadAction(const rs::InputAction::CallbackContext&) {
    Ammo* a = ammo();
    if (a && !a->fullOnAmmo()) owner()->ChangeState<ReloadState>();
}

// The reported amount is ignored and the magazine itself is asked, so only an empty one causes the
// change.
void IdleState::OnAmmoChange(int) {
    const Ammo* a = ammo();
    if (a && a->outOfAmmo()) owner()->ChangeState<ReloadState>();
}

void IdleState::OnDisableToggleChange(const BoolToggle&, bool value) {
    if (value) owner()->ChangeState<DisabledState>();
}

}  // namespace corvid::Player
