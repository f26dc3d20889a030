#pragma once
// The battle's pause switch. Pausing sets the time scale to 0 (gameplay timers, reloads, spawning and fixed
// steps stop; menus and their routines run on real time) and raises `isPaused`, which the player, the gun, the
// cursor and the camera rig read every frame. Pauses are not counted: any UnPause resumes the game, however
// many Pause calls came before it.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace corvid::Core {

/// What a pause controller keeps while it runs; a copy has no timed pause running.
struct PauseControllerRunTime {
    /// The running timed pause, or none.
    rs::CoroutineHandle pauseCoroutine;
};

class PauseController : public rs::Component, public rs::RuntimeState<PauseControllerRunTime> {
public:
    PauseController() = default;

    /// The battle's pause switch, set on creation; none once it has been destroyed.
    static inline rs::Ref<PauseController> SharedInstance;
    /// Whether the game is paused. Cleared when a pause switch is created.
    static inline bool isPaused = false;

    /// Stops the game: time scale 0, `isPaused` set.
    void Pause();
    /// Resumes the game: time scale 1, `isPaused` cleared.
    void UnPause();
    /// Pauses now and resumes after `duration` seconds of real time. A timed pause started while another runs
    /// replaces it; a menu that unpauses meanwhile resumes the game at once, and the end of the timed pause
    /// unpauses again.
    void Pause(float duration);

protected:
    void Awake() override;
    void Start() override;

private:
    rs::Coroutine PauseCR(float duration);
};

}  // namespace corvid::Core
