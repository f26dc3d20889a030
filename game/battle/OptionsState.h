#pragma once
// The options menu, opened from the pause menu: the game stays paused; back returns to the pause menu, which is
// entered again in full. The "Pause" action (Escape, Start, the phone's back button) goes back as the back button
// does.
#include "engine/input/InputAction.h"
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
    /// The "Pause" action started while the options show: back to the pause menu.
    void OnPauseAction(const rs::InputAction::CallbackContext& context);

private:
    rs::InputAction* PauseAction() const;
};

}  // namespace corvid
