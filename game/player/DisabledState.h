#pragma once
// The player can neither shoot nor reload (a skill is running, or the player died) until disableAction is
// released.
#include "game/player/PlayerState.h"
#include "game/shared/BoolToggle.h"

namespace corvid::Player {

class DisabledState : public PlayerState {
public:
    void Enter() override;
    void Exit() override;

    void OnDisableToggleChange(const BoolToggle& toggle, bool value);

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};

}  // namespace corvid::Player
