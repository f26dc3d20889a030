#pragma once
// A reload the player asked for while shooting. As the automatic reload, without watching a held trigger.
#include "engine/core/Coroutine.h"
#include "engine/input/InputAction.h"
#include "game/player/BoolToggle.h"
#include "game/player/PlayerState.h"

namespace corvid::Player {

class ManualReloadState : public PlayerState {
public:
    void Enter() override;
    /// Leaves the reload routine running: a reload that was started finishes in the background.
    void Exit() override;

    void OnFireAction(const rs::InputAction::CallbackContext& context);
    void OnDisableToggleChange(const BoolToggle& toggle, bool value);

    rs::CoroutineHandle reloadCoroutine;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};

}  // namespace corvid::Player
