#pragma once
// The pause menu: an interstitial is asked of the host (the phone's app shows an advertisement), the game stops, the
// music is muffled, the menu and the list of powerups taken this run are shown. Resume goes back to combat, options
// opens the options menu (the game stays paused), give up kills the player, which ends the run. The "Pause" action
// pressed again (Escape, Start, the phone's back button) resumes as the resume button does.
#include "engine/input/InputAction.h"
#include "game/battle/GameState.h"

namespace corvid {

class PauseState : public GameState {
public:
    /// Asks the host for an interstitial, pauses, muffles the music, shows the menu and the powerup list and binds the
    /// three buttons.
    void Enter() override;
    /// Hides the menu and unbinds the buttons; the pause, the list and the muffling stay for the next state.
    void Exit() override;

    /// Back to combat: resumes, hides the powerup list and lifts the muffling.
    void OnResume();
    /// To the options menu.
    void OnOptions();
    /// Back to combat and kills the player, whose death ends the run; then resumes, hides the powerup list and
    /// lifts the muffling. A player who cannot be killed (none set, invincible, or saved by a damage tweak)
    /// still ends the run, as having died.
    void OnGiveUp();
    /// The "Pause" action started while the menu shows: resume.
    void OnPauseAction(const rs::InputAction::CallbackContext& context);

private:
    rs::InputAction* PauseAction() const;
};

}  // namespace corvid
