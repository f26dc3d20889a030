#pragma once
// The player died: the timer stops, enemies back away, the view stops leaning and the circle of vision pops and
// closes while the music fades; then the HUD goes, the end screen shows the score, and the game pauses until
// the quit-to-title button is pressed.
#include "engine/core/Coroutine.h"
#include "game/battle/GameState.h"

namespace corvid {

class PlayerDeadState : public GameState {
public:
    /// Stops the timer, makes enemies back away, stops the camera rig, starts the ending, binds the quit button
    /// and muffles the music.
    void Enter() override;
    /// Unbinds the quit button, hides the powerup list and lifts the muffling.
    void Exit() override;

    /// The quit-to-title button.
    void OnClick();

private:
    rs::Coroutine LoseVisionCR();
};

}  // namespace corvid
