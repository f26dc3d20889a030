#pragma once
// The show and hide animation of one interface element. A Panel finds every tweener on its entity and below and
// asks each to show, hide, or jump to its hidden state. Every tween runs on real time, so menus keep animating
// while the game is paused.
#include "engine/core/Component.h"
#include "engine/tween/TweenSystem.h"

class UITweener : public rs::Component {
public:
    /// Seconds a show or hide takes.
    float duration = 0.1f;

    /// Animates to the resting state.
    virtual void Show() = 0;
    /// Animates to the hidden state.
    virtual void Hide() = 0;
    /// Puts the element in its hidden state (at once or over `duration`, as each kind says).
    virtual void SetOff() = 0;

protected:
    /// Stops the tween `id` names, if it still runs, and clears it; so a new show or hide never fights an old one.
    static void Stop(rs::TweenId& id);
};
