#pragma once
// What the two reload states share: the reload bar fills over the gun's reload time, Fire pressed with rounds
// in the magazine returns to shooting, and the disable toggle switched on goes to the disabled state. Leaving
// the state leaves the reload routine running: a reload that was started finishes in the background.
#include "engine/core/Coroutine.h"
#include "engine/input/InputAction.h"
#include "game/player/PlayerState.h"
#include "game/shared/BoolToggle.h"

namespace corvid::Player {

class ReloadingState : public PlayerState {
public:
    void Enter() override;
    void Exit() override;

    void OnFireAction(const rs::InputAction::CallbackContext& context);
    void OnDisableToggleChange(const BoolToggle& toggle, bool value);

    rs::CoroutineHandle reloadCoroutine;

protected:
    ReloadingState() = default;
    void AddListeners() override;
    void RemoveListeners() override;
    /// Right after the reload routine has started on entering.
    virtual void OnReloadStarted() {}
    /// When the state is left: on Exit, and on Fire or the disable toggle once the reload is stopped.
    virtual void OnLeaving() {}
};

}  // namespace corvid::Player
