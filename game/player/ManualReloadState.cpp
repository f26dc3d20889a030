#include "game/player/ManualReloadState.h"

#include "engine/data/Reflect.h"
#include "game/player/DisabledState.h"
#include "game/player/PlayerController.h"
#include "game/player/ShootingState.h"
#include "game/ui/SoundEffectSO.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"

namespace corvid::Player {
namespace {
const rs::Reflect<ManualReloadState> kManualReloadState = rs::Reflect<ManualReloadState>("ManualReloadState");
}  // namespace

void ManualReloadState::Enter() {
    State::Enter();
    PlayerController* o = owner();
    if (!o) return;
    o->moveSpeedMultiplier = 1;
    o->faceMouse = false;
    reloadCoroutine = StartCoroutine(ReloadCR());
    if (Gun* g = gun()) g->SetAnimationTrigger("Reload");
    if (o->reloadStartSFX) o->reloadStartSFX->Play();
}

void ManualReloadState::Exit() {
    State::Exit();
    if (Gun* g = gun()) g->SetAnimationTrigger("Still");
    ShowReloadBar(false);
}

void ManualReloadState::AddListeners() {
    PlayerController* o = owner();
    if (!o) return;
    if (rs::InputAction* fire = o->FireAction()) fire->started.AddListener(this, &ManualReloadState::OnFireAction);
    o->disableAction.ToggleEvent.AddListener(this, &ManualReloadState::OnDisableToggleChange);
}

void ManualReloadState::RemoveListeners() {
    PlayerController* o = owner();
    if (!o) return;
    if (rs::InputAction* fire = o->FireAction()) fire->started.RemoveListener(this, &ManualReloadState::OnFireAction);
    o->disableAction.ToggleEvent.RemoveListener(this, &ManualReloadState::OnDisableToggleChange);
}

void ManualReloadState::OnFireAction(const rs::InputAction::CallbackContext&) {
    const Ammo* a = ammo();
    if (a && a->outOfAmmo()) return;
    owner()->ChangeState<ShootingState>();
    StopCoroutine(reloadCoroutine);
    ShowReloadBar(false);
}

void ManualReloadState::OnDisableToggleChange(const BoolToggle&, bool value) {
    if (!value) return;
    owner()->ChangeState<DisabledState>();
    StopCoroutine(reloadCoroutine);
    ShowReloadBar(false);
}

}  // namespace corvid::Player
