#pragma once
// Where a run ends for now: the timer stops and, one frame later, the game pauses and stays paused. How the run
// ended is kept in `lastEnding` for the autoplay report until the next battle starts.
#include "engine/core/Coroutine.h"
#include "game/battle/GameState.h"

namespace corvid {

class RunOverState : public GameState {
public:
    enum class Ending { None, Died, Survived };
    /// How the battle's run ended; None while it goes on (reset when a battle controller is created).
    static inline Ending lastEnding = Ending::None;
    /// "died", "survived" or "" (none).
    static const char* EndingName(Ending ending);

    /// How the run ends when this state is entered next (set by the state that ends it).
    Ending ending = Ending::Died;

    /// Records the ending, stops the timer, hides the HUD and pauses the game one frame later.
    void Enter() override;
    /// Stops the pause that has not happened yet.
    void Exit() override;

private:
    rs::Coroutine PauseCR();
    rs::CoroutineHandle _pause;
};

}  // namespace corvid
