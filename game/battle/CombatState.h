#pragma once
// The battle itself: while it is current the game runs (time scale 1), the ammunition display follows the
// cursor and the gamepad moves the crosshair. It leaves for the pause menu on the "Pause" action, the
// on-screen pause button or the game losing the player's attention (window unfocused, app in the background),
// for the level-up menu on a level gained, for the chest and devil-deal screens when one is touched, and ends
// the run when the player dies or the time limit is reached.
#include "engine/input/InputAction.h"
#include "game/battle/GameState.h"
#include "game/core/NotificationArg.h"

namespace corvid {

class CombatState : public GameState {
public:
    /// Binds the level, death, pickup, time-limit and pause listeners, shows the ammunition display, lets the
    /// gamepad move the crosshair and clears the interface selection.
    void Enter() override;
    /// Undoes each binding of Enter, hides the ammunition display and stops the gamepad crosshair.
    void Exit() override;

    /// The player gained a level: plays the level-up sound and opens the level-up menu.
    void OnLevelUP(int level);
    /// The player's hit points reached zero: the run ends.
    void OnDeath();
    /// A chest was touched: the chest screen.
    void OnChestPickup(const NotificationArg& sender, const NotificationArg& e);
    /// A devil deal was touched: the devil-deal menu.
    void OnDevilDealPickup(const NotificationArg& sender, const NotificationArg& e);
    /// The battle's time limit was reached: the player survived.
    void OnTimerReached(const NotificationArg& sender, const NotificationArg& e);
    /// The "Pause" action started: to the pause menu.
    void OnPauseAction(const rs::InputAction::CallbackContext& context);
    /// The window lost the focus or the app went to the background (false): to the pause menu, as the "Pause"
    /// action would, so the battle waits for the player's return.
    void OnFocusChanged(bool focused);
    /// The on-screen pause button (bound in the scene): to the pause menu, only while combat is current, so that
    /// a tap on it behind a menu or the end of a run cannot bring the battle back.
    void SetPause();

protected:
    void AddListeners() override;
    void RemoveListeners() override;

private:
    bool IsCurrent() const;
    /// Leaves combat for state T. Does nothing unless combat is current.
    template <class T>
    void Leave() {
        if (IsCurrent()) owner()->ChangeState<T>();
    }
};

}  // namespace corvid
