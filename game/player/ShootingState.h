#pragma once
// The gun fires. The player walks at the walking factor and faces the aiming cursor. Releasing fire or
// emptying the magazine lets the shot in progress finish (the gun's cooldown) before the player idles or
// reloads; "Reload" (once a re-fire has bound it) reloads by hand.
#include "engine/core/Coroutine.h"
#include "engine/input/InputAction.h"
#include "game/player/PlayerState.h"
#include "game/shared/BoolToggle.h"

namespace corvid::Player {

class ShootingState : public PlayerState {
public:
    /// Walking factor while shooting, before the WalkSpeed stat (capped at 1 after it).
    static constexpr float kWalkFactor = 0.35f;

    void Enter() override;
    void Exit() override;

    /// Fire pressed or dragged: with ammunition, cancels a pending return to idle and binds "Fire" canceled,
    /// "Reload" started and the magazine's changes.
    void OnPlayerReFire();
    /// Fire released: returns to idle once the gun is ready to shoot again.
    void OnPlayerCancelFire();

    void OnAmmoChanged(int amount);
    void OnDisableToggleChange(const BoolToggle& toggle, bool value);
    /// "Fire" canceled: as OnPlayerCancelFire.
    void OnCancelFire(const rs::InputAction::CallbackContext& context);
    /// "Reload" started: reload by hand.
    void OnReloadAction(const rs::InputAction::CallbackContext& context);
    /// "Fire" performed: as OnPlayerReFire.
    void OnReFire(const rs::InputAction::CallbackContext& context);

    /// The pending return to idle, or none.
    rs::CoroutineHandle _changeStateCoroutine;

protected:
    /// Also removes the bindings a re-fire made, which leaving the state keeps.
    void OnDestroy() override;

private:
    template <class T>
    rs::Coroutine WaitToChangeState();
};

}  // namespace corvid::Player
