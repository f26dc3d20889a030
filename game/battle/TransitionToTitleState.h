#pragma once
// Leaving a finished battle for the title screen: the run's score is added to the player's points and saved,
// once per battle, and 1.5 s of real time later the title screen replaces the battle.
#include "engine/core/Coroutine.h"
#include "game/battle/GameState.h"

namespace corvid {

class TransitionToTitleState : public GameState {
public:
    /// The scene loaded at the end.
    static constexpr const char* kTitleScene = "TitleScreen";
    /// Real seconds before it is loaded.
    static constexpr float kExitSeconds = 1.5f;

    /// Starts the leaving routine, then adds the score to the points and saves.
    void Enter() override;

    /// Adds the run's total to the points and writes them into the save file (when one is loaded). Does nothing
    /// the second time in a battle.
    void Save();

private:
    rs::Coroutine WaitToExitToTitleScreen();

    bool _saved = false;
};

}  // namespace corvid
