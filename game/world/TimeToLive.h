#pragma once
// Ends a pooled entity's life after a fixed time: every activation starts a countdown of `lifetime` seconds of
// scaled time, after which the entity deactivates itself (back to the pool). Deactivation by anything else
// cancels the countdown.
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/RuntimeState.h"

namespace corvid {

/// What a TimeToLive keeps while it counts; a copy has no countdown running.
struct TimeToLiveRunTime {
protected:
    rs::CoroutineHandle _countdown;
};

class TimeToLive : public rs::Component, public rs::RuntimeState<TimeToLiveRunTime> {
public:
    TimeToLive() = default;

    /// Seconds of scaled time from activation to deactivation.
    float lifetime = 1.0f;

    /// Restarts the countdown from the full lifetime (a running one is dropped). Does nothing while the entity
    /// is inactive: the next activation starts one.
    void Refresh();
    /// Whether a countdown is running.
    bool isCounting() const { return rs::Component::IsRunning(_countdown); }

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { StopCoroutine(_countdown); }

private:
    rs::Coroutine LifetimeCR();
};

}  // namespace corvid
