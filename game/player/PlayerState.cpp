/*
 * Gives the player's states access to the controller found in Awake, and runs the reload they
 * share. Each shortcut goes through owner() at the moment of the call and yields null without a
 * controller, so a state checks the result instead of caching it. ReloadCR ties these together: it
 * drives the bar frame by frame, reloads the magazine and then asks the controller for the next
 * state.
 */
#include "game/player/PlayerState.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundEffectSO.h"
#include "game/player/IdleState.h"
#include "game/player/PlayerController.h"
#include "game/player/ShootingState.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"

namespace corvid::Player {

void PlayerState::Awake() { _owner = GetComponentInParent<PlayerController>(true); }

PlayerController* PlayerState::owner() const { return _owner.get(); }

Ammo* PlayerState::ammo() const { return owner() ? owner()->ammo.get() : nullptr; }
rs::Slider* PlayerState::reloadBar() const { return owner() ? owner()->reloadBar.get() : nullptr; }
rs::PlayerInput* PlayerState::playerInput() const { return owner() ? owner()->playerInput.get() : nullptr; }
Gun* PlayerState::gun() const { return owner() ? owner()->gun.get() : nullptr; }
rs::SpriteRenderer* PlayerState::playerSprite() const { return owner() ? owner()->playerSprite.get() : nullptr; }
rs::Animator* PlayerState::playerAnimator() const { return owner() ? owner()->playerAnimator.get() : nullptr; }
// The stats are a member of the controller itself, so with a controller this pointer is never
// null.
StatsHolder* PlayerState::stats() const { return owner() ? &owner()->stats : nullptr; }

void PlayerState::ShowReloadBar(bool shown) const {
    rs::Slider* bar = reloadBar();
    if (!bar) return;
    rs::Entity& e = bar->entity();
    (e.parent() ? *e.parent() : e).SetActive(shown);
}

float PlayerState::FireValue() const {
    const rs::InputAction* fire = owner() ? owner()->FireAction() : nullptr;
    return fire ? fire->ReadValue() : 0;
}

rs::Coroutine PlayerState::ReloadCR() {
    ShowReloadBar(true);
    float timer = 0;
    Gun* g = gun();
    // Without a gun the duration is 0: the bar shows full and the reload completes after a single
    // frame.
    const float d = g ? g->reloadDuration() : 0;
    // At least one frame passes, so that the change of state at the end never falls inside the Enter that
    // started the routine (a change asked for during a transition is dropped).
    do {
        // With d = 2 and 0.5 s elapsed the bar shows 0.25. The bar is looked up on each pass
        // because it may have gone during the wait.
        if (rs::Slider* bar = reloadBar()) bar->SetValue(d > 0 ? timer / d : 1);
        co_await rs::NextFrame{};
        timer += rs::Time::deltaTime();
    } while (timer < d);
    if (Ammo* a = ammo()) a->Reload();
    if (PlayerController* o = owner()) {
        if (o->reloadEndSFX) o->reloadEndSFX->Play();
        // Any nonzero value counts as held here, whereas ReloadState's own polling asks for
        // exactly 1.
        if (FireValue() != 0) o->ChangeState<ShootingState>();
        else o->ChangeState<IdleState>();
    }
}

}  // namespace corvid::Player
