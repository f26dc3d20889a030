#pragma once
// A chest was touched: the game pauses and the chest screen offers one powerup from the main pool, to take or
// to leave. Either way the screen closes at once and the battle goes on 0.5 s of real time later (or ends, when
// the powerup cost the player's last hit point). A chest left keeps its powerup in the pool.
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/RuntimeState.h"
#include "game/battle/GameState.h"

namespace corvid {

class ChestUIController;

class ChestState : public GameState {
public:
    /// Real seconds from a button to the battle.
    static constexpr float kLeaveSeconds = 0.5f;

    /// The powerup in the chest; none when the pool had nothing left to give.
    PowerupSystem::Powerup* _currPowerup = nullptr;

    /// Rolls the chest's powerup, shows the chest screen, listens to its buttons, pauses and muffles the music.
    void Enter() override;
    /// Resumes and lifts the muffling.
    void Exit() override;

    /// Applies the powerup to the player (and takes it out of the pool unless it is repeatable), then leaves.
    void OnTakeClick(ChestUIController* sender);
    /// Leaves without the powerup.
    void OnLeaveClick(ChestUIController* sender);

protected:
    /// Makes room for the chest's roll, so that no chest of the night allocates it.
    void Awake() override;

private:
    rs::Coroutine WaitToLeaveMenu();
    void StartLeaving();

    rs::CoroutineHandle _leaving;
    rs::RuntimeState<std::vector<PowerupSystem::Powerup*>> _roll;
};

}  // namespace corvid
