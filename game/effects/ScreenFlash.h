#pragma once
// A full-screen flash: a panel over the whole screen shown and hidden in quick succession, in real time so
// that it also flashes while the game is paused (level-ups, chests, the end of a run). The player's
// screen-flashes option softens it (one dimmer flash per request, never more than three a second) or turns it off.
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
    double _lastSoftStart = -1;
    float _authoredAlpha = -1;
};

class ScreenFlash : public rs::Component, public rs::RuntimeState<ScreenFlashRunTime> {
public:
    /// Real-time seconds the panel stays shown, then hidden, in each flash.
    static constexpr float kFlashSeconds = 0.05f;

    ScreenFlash() = default;

    /// The panel shown during a flash (scene-set).
    rs::Ref<UI::Panel> flashPanel;
    /// With soft flashes, the panel's image shows at this fraction of its own opacity (scene-set).
    float softOpacity = 0.4f;

    /// Shows and hides the panel `numTimes` times, 0.05 s of real time each way. While a flash runs, a request
    /// only stops it (no new one starts, and the panel stays as the stopped flash left it).
    /// With soft flashes: one flash of 0.1 s at softOpacity, and none while one runs or within a third of a
    /// second of the last one's start. With flashes off: nothing.
    void Flash(int numTimes);
    /// Whether a flash is running.
    bool isFlashing() const { return rs::Component::IsRunning(_flash); }

protected:
    void OnDisable() override;

private:
    rs::Coroutine FlashCR(int numTimes);
    rs::Coroutine SoftFlashCR();
    void SetShown(bool shown);
    /// The flash panel's image at `fraction` of its authored opacity.
    void SetOpacity(float fraction);
};

}  // namespace corvid
