/*
 * Starts the shared reload routine on entering and decides what ends it. Left alone, the routine
 * picks the next state itself; Fire or the disable toggle changes state first and then stops the
 * routine. The OnReloadStarted and OnLeaving hooks let a derived state run work of its own
 * alongside.
 */
#include "game/player/ReloadingState.h"

#include "game/audio/SoundEffectSO.h"
#include "game/player/DisabledState.h"
#include "game/player/PlayerController.h"
#include "game/player/ShootingState.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"

namespace corvid::Player {

void ReloadingState::Enter() {
    State::Enter();
    PlayerController* o = owner();
    if (!o) return;
    o->moveSpeedMultiplier = 1;
    o->faceMouse = false;
    reloadCoroutine = StartCoroutine(ReloadCR());
    OnReloadStarted();
    if (Gun* g = gun()) g->SetAnimationTrigger("Reload");
    if (o->reloadStartSFX) o->reloadStartSFX->Play();
}

void ReloadingState::Exit() {
    State::Exit();
    if (Gun* g = gun()) g->SetAnimationTrigger("Still");
    ShowReloadBar(false);
    OnLeaving();
}

void ReloadingState::AddListeners() {
    PlayerController* o = owner();
    if (!o) return;
    if (rs::InputAction* fire = o->FireAction()) fire->started.AddListener(this, &ReloadingState::OnFireAction);
    o->disableAction.ToggleEvent.AddListener(this, &ReloadingState::OnDisableToggleChange);
}

// Mirrors AddListeners; a listener added there needs its removal here.
void ReloadingState::RemoveListeners() {
    PlayerController* o = owner();
    if (!o) return;
    if (rs::InputAction* fire = o->FireAction()) fire->started.RemoveListener(this, &ReloadingState::OnFireAction);
    o->disableAction.ToggleEvent.RemoveListener(this, &ReloadingState::OnDisableToggleChange);
}

void ReloadingState::OnFireAction(const rs::InputAction::CallbackContext&) {
    const Ammo* a = ammo();
    // Only an existing, empty magazine blocks the shot; without a magazine the change goes ahead.
    if (a && a->outOfAmmo()) return;
    owner()->ChangeState<ShootingState>();
    // Left running, the routine would still refill the magazine and request another state at its
    // end.
    StopCoroutine(reloadCoroutine);
    // Exit calls this hook too, so an override must tolerate running twice for one departure.
    OnLeaving();
    ShowReloadBar(false);
}

void ReloadingState::OnDisableToggleChange(const BoolToggle&, bool value) {
    if (!value) return;
    owner()->ChangeState<DisabledState>();
    StopCoroutine(reloadCoroutine);
    OnLeaving();
    ShowReloadBar(false);
}

}  // namespace corvid::Player
