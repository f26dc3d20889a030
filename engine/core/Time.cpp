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

}  // namespace rs
