#pragma once
// The magazine ran empty (or "Reload" was pressed in idle): the reload bar fills over the gun's reload time.
// Fire pressed with rounds left, or held once rounds are back, returns to shooting.
#include "engine/core/Coroutine.h"
#include "engine/input/InputAction.h"
#include "game/player/BoolToggle.h"
#include "game/player/PlayerState.h"

namespace corvid::Player {

class ReloadState : public PlayerState {
public:
    void Enter() override;
    /// Leaves the reload routine running: a reload that was started finishes in the background.
    void Exit() override;

    void OnFireAction(const rs::InputAction::CallbackContext& context);
    void OnDisableToggleChange(const BoolToggle& toggle, bool value);

    rs::CoroutineHandle reloadCoroutine;
    rs::CoroutineHandle readFireCoroutine;

protected:
    void AddListeners() override;
    void RemoveListeners() override;

private:
    /// Every frame: "Fire" fully held with rounds in the magazine returns to shooting.
    rs::Coroutine ReadFireCR();
};

}  // namespace corvid::Player
