#pragma once
// A hover (pickups floating over the ground): while enabled the entity's local height goes up by `bounceHeight`
// and back for ever, each way taking 1 / (`bouncePerSecond` × 0.5) seconds of scaled time. Disabling stops it
// where it is. Despite its name it moves on the local y axis, like VerticleBounce.
#include "engine/core/Component.h"
#include "engine/core/RuntimeState.h"
#include "engine/tween/TweenSystem.h"

namespace corvid {

/// What a HorizontalBounce keeps while it moves; a copy has no tween running.
struct HorizontalBounceRunTime {
protected:
    rs::TweenId _tween = 0;
};

class HorizontalBounce : public rs::Component, public rs::RuntimeState<HorizontalBounceRunTime> {
public:
    HorizontalBounce() = default;

    /// World units (local) above the height it had when enabled.
    float bounceHeight = 0.25f;
    float bouncePerSecond = 1;

    /// Seconds the entity takes one way.
    float legSeconds() const { return 1 / (bouncePerSecond * 0.5f); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvid
