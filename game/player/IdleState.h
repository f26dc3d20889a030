#pragma once
// The player holds the gun still. Fire starts shooting (or reloads an empty magazine); "Reload" reloads a
// magazine that is not full; an emptied magazine reloads by itself; a skill or death disables the player.
#include "engine/input/InputAction.h"
#include "game/player/PlayerState.h"
#include "game/shared/BoolToggle.h"

namespace corvid::Player {

class IdleState : public PlayerState {
public:
    void Enter() override;
    void Exit() override;

    /// Fire pressed on the aim joystick: reload when out of ammunition, else shoot.
    void OnPlayerFire();

    /// "Fire" performed (left mouse button, right trigger): fires as the aim joystick does, unless the mouse
    /// pressed an interface element (the joysticks answer the mouse themselves).
    void OnFireAction(const rs::InputAction::CallbackContext& context);
    /// "Reload" started: reloads unless the magazine is full.
    void OnReloadAction(const rs::InputAction::CallbackContext& context);
    void OnAmmoChange(int amount);
    void OnDisableToggleChange(const BoolToggle& toggle, bool value);

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};

}  // namespace corvid::Player
