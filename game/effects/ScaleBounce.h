#pragma once
// A breathing scale (pickups, buttons that call for a press): while enabled the entity's scale goes to `scaleTo`
// and back for ever, each way taking 1 / (`bouncePerSecond` × 0.5) seconds. Disabling stops it where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"
#include "engine/tween/TweenSystem.h"

namespace corvid {

/// What a ScaleBounce keeps while it pulses; a copy has no tween running.
struct ScaleBounceRunTime {
protected:
    rs::TweenId _tween = 0;
};

class ScaleBounce : public rs::Component, public rs::RuntimeState<ScaleBounceRunTime> {
public:
    ScaleBounce() = default;

    rs::Vec3 scaleTo{1, 1, 1};
    float bouncePerSecond = 1;
    /// Keep bouncing while the game is paused (menus).
    bool ignoreTimeScale = false;

    /// Seconds the scale takes one way.
    float legSeconds() const { return 1 / (bouncePerSecond * 0.5f); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvid
