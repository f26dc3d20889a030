/*
 * Keeps the gun firing while the state is current and schedules what follows. Enter and Exit start
 * and stop the gun and pair the magazine and disable-toggle listeners, while the input bindings
 * come from OnPlayerReFire and last until OnDestroy. Releasing fire or emptying the magazine
 * starts WaitToChangeState, which polls the gun each frame; the disable toggle and a manual reload
 * change state at once. Several changes can be pending together, and the first to go through makes
 * the others give up.
 */
#include "game/player/ShootingState.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "game/player/DisabledState.h"
#include "game/player/IdleState.h"
#include "game/player/ManualReloadState.h"
#include "game/player/PlayerController.h"
#include "game/player/ReloadState.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"

namespace corvid::Player {
namespace {
const rs::Reflect<ShootingState> kShootingState = rs::Reflect<ShootingState>("ShootingState")
                                                      .Method("OnPlayerReFire", &ShootingState::OnPlayerReFire)
                                                      .Method("OnPlayerCancelFire", &ShootingState::OnPlayerCancelFire);
}  // namespace

void ShootingState::Enter() {
    PlayerController* o = owner();
    if (!o) return;
    if (Ammo* a = ammo()) a->OnAmmoChanged.AddListener(this, &ShootingState::OnAmmoChanged);
    o->disableAction.ToggleEvent.AddListener(this, &ShootingState::OnDisableToggleChange);
    if (Gun* g = gun()) g->StartShooting();
    // The cap means shooting never speeds the player up: a modified factor of 0.7 is kept, 1.05
    // becomes 1.
    o->moveSpeedMultiplier = std::min(1.0f, o->stats[StatType::WalkSpeed].Modify(kWalkFactor));
    o->faceMouse = true;
}

void ShootingState::Exit() {
    PlayerController* o = owner();
    if (!o) return;
    if (Ammo* a = ammo()) a->OnAmmoChanged.RemoveListener(this, &ShootingState::OnAmmoChanged);
    o->disableAction.ToggleEvent.RemoveListener(this, &ShootingState::OnDisableToggleChange);
    if (Gun* g = gun()) g->StopShooting();
}

void ShootingState::OnDestroy() {
    State::OnDestroy();
    // Run whether or not this state is current, so the gun stops and the magazine and toggle
    // listeners are released in either case.
    Exit();
    if (PlayerController* o = owner()) {
        if (rs::InputAction* fire = o->FireAction()) {
            fire->canceled.RemoveListener(this, &ShootingState::OnCancelFire);
            fire->performed.RemoveListener(this, &ShootingState::OnReFire);
        }
        if (rs::InputAction* reload = o->ReloadAction())
            reload->started.RemoveListener(this, &ShootingState::OnReloadAction);
    }
}

void ShootingState::OnPlayerReFire() {
    PlayerController* o = owner();
    if (!o) return;
    Ammo* a = ammo();
    // An empty magazine returns before anything is cancelled, so a pending change stays in force.
    if (a && a->outOfAmmo()) return;
    StopCoroutine(_changeStateCoroutine);
    if (rs::InputAction* fire = o->FireAction()) {
        fire->canceled.AddListener(this, &ShootingState::OnCancelFire);
        fire->performed.RemoveListener(this, &ShootingState::OnReFire);
    }
    if (rs::InputAction* reload = o->ReloadAction()) reload->started.AddListener(this, &ShootingState::OnReloadAction);
    // WaitToChangeState dropped this listener when the return to idle was scheduled; without it,
    // emptying the magazine after a re-fire would no longer lead to a reload.
    if (a) a->OnAmmoChanged.AddListener(this, &ShootingState::OnAmmoChanged);
}

void ShootingState::OnPlayerCancelFire() {
    // The mouse on the aim joystick releases both the joystick and the "Fire" action: one pending return only.
    StopCoroutine(_changeStateCoroutine);
    _changeStateCoroutine = StartCoroutine(WaitToChangeState<IdleState>());
}

void ShootingState::OnAmmoChanged(int amount) {
    // The handle is not stored, so neither a re-fire nor a release cancels the coming reload.
    if (amount == 0) StartCoroutine(WaitToChangeState<ReloadState>());
}

void ShootingState::OnDisableToggleChange(const BoolToggle&, bool value) {
    if (value) owner()->ChangeState<DisabledState>();
}

void ShootingState::OnCancelFire(const rs::InputAction::CallbackContext&) { OnPlayerCancelFire(); }

void ShootingState::OnReloadAction(const rs::InputAction::CallbackContext&) {
    owner()->ChangeState<ManualReloadState>();
}

void ShootingState::OnReFire(const rs::InputAction::CallbackContext&) { OnPlayerReFire(); }

// Waits until the gun is ready, then switches to state T. Its definition sits in this source file,
// so it can be instantiated only here, as it is for IdleState and ReloadState.
template <class T>
rs::Coroutine ShootingState::WaitToChangeState() {
    // Further magazine changes during the wait must not schedule another reload.
    if (Ammo* a = ammo()) a->OnAmmoChanged.RemoveListener(this, &ShootingState::OnAmmoChanged);
    for (;;) {
        // Fetched anew each frame, since the controller may vanish while the routine is suspended.
        PlayerController* o = owner();
        // Once the player has left the shooting state (disabled, reloading by hand, another pending change went
        // first), this change is no longer the player's next one.
        if (!o || o->CurrentState() != this) co_return;
        Gun* g = gun();
        // Without a gun there is no shot to wait for, so the change happens immediately.
        if (!g || g->shotReady()) {
            o->ChangeState<T>();
            // Nothing is pending any more, so the stored handle is emptied.
            _changeStateCoroutine = {};
            co_return;
        }
        co_await rs::NextFrame{};
    }
}

}  // namespace corvid::Player
