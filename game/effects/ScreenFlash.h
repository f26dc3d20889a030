#pragma once
// A full-screen flash: a panel over the whole screen shown and hidden in quick succession, in real time so
// that it also flashes while the game is paused (level-ups, chests, the end of a run).
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"
#include "game/ui/Panel.h"

namespace corvid {

/// What a ScreenFlash keeps while it flashes; a copy has no flash running.
struct ScreenFlashRunTime {
protected:
    rs::CoroutineHandle _flash;
};

class ScreenFlash : public rs::Component, public rs::RuntimeState<ScreenFlashRunTime> {
public:
    /// Real-time seconds the panel stays shown, then hidden, in each flash.
    static constexpr float kFlashSeconds = 0.05f;

    ScreenFlash() = default;

    /// The panel shown during a flash (scene-set).
    rs::Ref<UI::Panel> flashPanel;

    /// Shows and hides the panel `numTimes` times, 0.05 s of real time each way. While a flash runs, a request
    /// only stops it (no new one starts, and the panel stays as the stopped flash left it).
    void Flash(int numTimes);
    /// Whether a flash is running.
    bool isFlashing() const { return rs::Component::IsRunning(_flash); }

protected:
    void OnDisable() override { StopCoroutine(_flash); }

private:
    rs::Coroutine FlashCR(int numTimes);
    void SetShown(bool shown);
};

}  // namespace corvid
