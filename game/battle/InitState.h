#pragma once
// The start of a battle: the game waits paused while the music fades in and the circle of vision around the
// player opens (a pop to half size, then out to full size), all in real time; then the HUD appears and combat
// begins. About 1.5 s of real time in all.
#include "engine/core/Coroutine.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/GameState.h"

namespace corvid {

class InitState : public GameState {
public:
    /// Real seconds before the circle of vision starts to open.
    static constexpr float kStartDelay = 0.5f;
    /// Real seconds of each of the two scale tweens of the circle of vision.
    static constexpr float kRevealSeconds = 0.5f;
    /// Real seconds of the music's fade-in.
    static constexpr float kMusicFadeSeconds = 0.5f;

    /// The running scale tween of the circle of vision (0: none).
    rs::TweenId fogRevealTweenID = 0;

    /// Pauses, starts the start-up routine, muffles the music and fades the battle music in.
    void Enter() override;
    /// Resumes the game and lifts the muffling.
    void Exit() override;

private:
    rs::Coroutine WaitToShowStartBattle();
    /// Scales the circle of vision to `to` on real time and waits for the tween to end (or only the time it
    /// would take, without a circle or a tween library).
    rs::Coroutine RevealCR(rs::Vec3 to, rs::Ease ease);
};

}  // namespace corvid
