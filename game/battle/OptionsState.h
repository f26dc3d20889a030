#pragma once
// The options menu, opened from the pause menu: the game stays paused; back returns to the pause menu, which is
// entered again in full.
#include "game/battle/GameState.h"

namespace corvid {

class OptionsState : public GameState {
public:
    /// Shows the options menu and binds its back button.
    void Enter() override;
    /// Hides the options menu and unbinds its back button.
    void Exit() override;

    /// Back to the pause menu.
    void OnBack();
};

}  // namespace corvid
