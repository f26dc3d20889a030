#include "game/player/ReloadState.h"

#include "engine/data/Reflect.h"
#include "game/player/DisabledState.h"
#include "game/player/PlayerController.h"
#include "game/player/ShootingState.h"
#include "game/ui/SoundEffectSO.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"

namespace corvid::Player {
namespace {
const rs::Reflect<ReloadState> kReloadState = rs::Reflect<ReloadState>("ReloadState");
}  // namespace

void ReloadState::Enter() {
    State::Enter();
    PlayerController* o = owner();
    if (!o) return;
    o->moveSpeedMultiplier = 1;
    o->faceMouse = false;
    reloadCoroutine = StartCoroutine(ReloadCR());
    readFireCoroutine = StartCoroutine(ReadFireCR());
    if (Gun* g = gun()) g->SetAnimationTrigger("Reload");
    if (o->reloadStartSFX) o->reloadStartSFX->Play();
}

void ReloadState::Exit() {
    State::Exit();
    if (Gun* g = gun()) g->SetAnimationTrigger("Still");
    ShowReloadBar(false);
    StopCoroutine(readFireCoroutine);
}

void ReloadState::AddListeners() {
    PlayerController* o = owner();
    if (!o) return;
    if (rs::InputAction* fire = o->FireAction()) fire->started.AddListener(this, &ReloadState::OnFireAction);
    o->disableAction.ToggleEvent.AddListener(this, &ReloadState::OnDisableToggleChange);
}

void ReloadState::RemoveListeners() {
    PlayerController* o = owner();
    if (!o) return;
    if (rs::InputAction* fire = o->FireAction()) fire->started.RemoveListener(this, &ReloadState::OnFireAction);
    o->disableAction.ToggleEvent.RemoveListener(this, &ReloadState::OnDisableToggleChange);
}

void ReloadState::OnFireAction(const rs::InputAction::CallbackContext&) {
    const Ammo* a = ammo();
    if (a && a->outOfAmmo()) return;
    owner()->ChangeState<ShootingState>();
    StopCoroutine(reloadCoroutine);
    StopCoroutine(readFireCoroutine);
    ShowReloadBar(false);
}

void ReloadState::OnDisableToggleChange(const BoolToggle&, bool value) {
    if (!value) return;
    owner()->ChangeState<DisabledState>();
    StopCoroutine(reloadCoroutine);
    StopCoroutine(readFireCoroutine);
    ShowReloadBar(false);
}

rs::Coroutine ReloadState::ReadFireCR() {
    for (;;) {
        // The first look comes a frame after entering: a change of state asked for inside Enter is dropped.
        co_await rs::NextFrame{};
        const Ammo* a = ammo();
        if (FireValue() == 1 && a && !a->outOfAmmo()) {
            owner()->ChangeState<ShootingState>();
            StopCoroutine(reloadCoroutine);
            co_return;
        }
    }
}

}  // namespace corvid::Player
