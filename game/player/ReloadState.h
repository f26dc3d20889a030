#pragma once
// The magazine ran empty (or "Reload" was pressed in idle): the reload bar fills over the gun's reload time.
// Fire pressed with rounds left, or held once rounds are back, returns to shooting.
#include "engine/core/Coroutine.h"
#include "game/player/ReloadingState.h"

namespace corvid::Player {

class ReloadState : public ReloadingState {
public:
    rs::CoroutineHandle readFireCoroutine;

protected:
    void OnReloadStarted() override;
    void OnLeaving() override;

private:
    /// Every frame: "Fire" fully held with rounds in the magazine returns to shooting.
    rs::Coroutine ReadFireCR();
};

}  // namespace corvid::Player
