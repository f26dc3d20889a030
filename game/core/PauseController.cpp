/*
 * Pause and UnPause change the time scale and the shared flag together; the timed Pause runs both
 * from a coroutine whose handle is kept, so that the next timed pause can stop it.
 */
#include "game/core/PauseController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

namespace corvid::Core {
namespace {
const rs::Reflect<PauseController> kPauseController =
    rs::Reflect<PauseController>("PauseController")
        .Method("Pause", static_cast<void (PauseController::*)()>(&PauseController::Pause))
        .Method("UnPause", &PauseController::UnPause)
        .Method("TimedPause", static_cast<void (PauseController::*)(float)>(&PauseController::Pause));
}  // namespace

void PauseController::Awake() {
    SharedInstance = this;
    isPaused = false;
}

void PauseController::Start() {
    // A timed pause asked for on creation keeps its handle, so that a later timed pause still replaces it.
    if (!IsRunning(pauseCoroutine)) pauseCoroutine = {};
}

void PauseController::Pause() {
    rs::Time::setTimeScale(0);
    isPaused = true;
}

void PauseController::UnPause() {
    rs::Time::setTimeScale(1);
    isPaused = false;
}

void PauseController::Pause(float duration) {
    // Stopping the old routine skips its UnPause: a 2 s pause replaced after 1 s by a 3 s one
    // resumes at 4 s, not at 2.
    StopCoroutine(pauseCoroutine);
    pauseCoroutine = StartCoroutine(PauseCR(duration));
}

rs::Coroutine PauseController::PauseCR(float duration) {
    rs::Log::Info("暂停4");
    Pause();
    // Real time is needed because the time scale is 0 by now, and a scaled wait would not end.
    co_await rs::WaitForSecondsRealtime{duration};
    UnPause();
    pauseCoroutine = {};
}

}  // namespace corvid::Core
