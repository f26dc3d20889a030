/*
 * Advances Time's static clocks: BeginFrame moves the scaled and unscaled ones once a frame, while
 * BeginFixedStep and EndFixedStep bracket a fixed step, during which Time's deltaTime() and time()
 * answer from the fixed clock.
 */
#include "engine/core/Time.h"

namespace rs {

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _time = _unscaledTime = _fixedTime = 0;
    _timeScale = 1;
    _frameCount = 0;
    _inFixedStep = false;
}

float FrameClock::BeginFrame(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    if (realSeconds > Time::kMaximumDeltaTime) realSeconds = Time::kMaximumDeltaTime;
    ++Time::_frameCount;
    Time::_unscaledDeltaTime = realSeconds;
    // With a scale of 0.5, a hitch of 0.5 s is first cut to 1/3 s and then adds about 0.167 s of
    // scaled time.
    Time::_deltaTime = realSeconds * Time::_timeScale;
    Time::_unscaledTime += realSeconds;
    Time::_time += Time::_deltaTime;
    return Time::_deltaTime;
}

void FrameClock::BeginFixedStep() {
    Time::_inFixedStep = true;
    Time::_fixedTime += Time::kFixedDeltaTime;
}

void FrameClock::EndFixedStep() { Time::_inFixedStep = false; }

FrameClock::Clocks FrameClock::Capture() {
    return {Time::_deltaTime, Time::_unscaledDeltaTime, Time::_time,      Time::_unscaledTime,
            Time::_fixedTime, Time::_timeScale,         Time::_frameCount};
}

void FrameClock::Restore(const Clocks& c) {
    Time::_deltaTime = c.deltaTime;
    Time::_unscaledDeltaTime = c.unscaledDeltaTime;
    Time::_time = c.time;
    Time::_unscaledTime = c.unscaledTime;
    Time::_fixedTime = c.fixedTime;
    Time::_timeScale = c.timeScale;
    Time::_frameCount = c.frameCount;
    // Clocks has no field for this flag, as a capture belongs between frames.
    Time::_inFixedStep = false;
}

}  // namespace rs
