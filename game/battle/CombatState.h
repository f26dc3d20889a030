#pragma once
// The battle itself: while it is current the game runs (time scale 1), the ammunition display follows the
// cursor and the gamepad moves the crosshair. It leaves for the pause menu on the "Pause" action or the
// on-screen pause button, and ends the run when the player dies or the time limit is reached. A level gained
// plays the level-up sound.
#include "engine/input/InputAction.h"
#include "game/battle/GameState.h"
#include "game/battle/RunOverState.h"
#include "game/core/NotificationArg.h"

namespace corvid {

class CombatState : public GameState {
public:
    /// Binds the level, death, pickup, time-limit and pause listeners, shows the ammunition display, lets the
    /// gamepad move the crosshair and clears the interface selection.
    void Enter() override;
    /// Undoes each binding of Enter, hides the ammunition display and stops the gamepad crosshair.
    void Exit() override;

    /// The player gained a level: plays the level-up sound.
    void OnLevelUP(int level);
    /// The player's hit points reached zero: the run ends.
    void OnDeath();
    /// A chest was touched.
    void OnChestPickup(const NotificationArg& sender, const NotificationArg& e);
    /// A devil deal was touched.
    void OnDevilDealPickup(const NotificationArg& sender, const NotificationArg& e);
    /// The battle's time limit was reached: the player survived.
    void OnTimerReached(const NotificationArg& sender, const NotificationArg& e);
    /// The "Pause" action started: to the pause menu.
    void OnPauseAction(const rs::InputAction::CallbackContext& context);
    /// The on-screen pause button (bound in the scene): to the pause menu, only while combat is current, so that
    /// a tap on it behind a menu or the end of a run cannot bring the battle back.
    void SetPause();
    /// Leaves combat for the end of the run. Does nothing unless combat is current.
    void EndRun(RunOverState::Ending ending);

protected:
    void AddListeners() override;
    void RemoveListeners() override;

private:
    bool IsCurrent() const;
};

}  // namespace corvid
