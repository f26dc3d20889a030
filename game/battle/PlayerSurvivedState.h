#pragma once
// The time limit was reached: the timer stops, the screen flashes, the circle of vision floods the screen and
// every enemy still about dies (each counts as a kill); then the game pauses, the music fades and the end screen
// shows the score until the quit-to-title button is pressed.
#include "engine/core/Coroutine.h"
#include "game/battle/GameState.h"

namespace corvid {

class PlayerSurvivedState : public GameState {
public:
    /// Tag of the entities killed when the battle is won.
    static constexpr const char* kEnemyTag = "Enemy";

    /// Stops the timer, starts the ending, binds the quit button and muffles the music.
    void Enter() override;
    /// Unbinds the quit button, hides the powerup list and lifts the muffling.
    void Exit() override;

    /// The quit-to-title button.
    void OnClick();
    /// Kills every active enemy with hit points; returns how many were killed.
    int KillAllEnemies() const;

private:
    rs::Coroutine KillEnemiesCR();
};

}  // namespace corvid
