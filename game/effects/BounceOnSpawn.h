#pragma once
// A hop when something appears (a dropped pickup): each time it is enabled the entity rises `bounceHeight`
// above where it was in the first quarter of `duration` (easing out like a sine), then drops back to that place
// in the rest of it, bouncing as it lands. Disabling stops it where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"
#include "engine/tween/TweenSystem.h"

namespace corvid {

/// What a BounceOnSpawn keeps while it hops; a copy has no hop running.
struct BounceOnSpawnRunTime {
protected:
    rs::Vec3 _restingPosition{};
    rs::TweenId _tween = 0;
};

class BounceOnSpawn : public rs::Component, public rs::RuntimeState<BounceOnSpawnRunTime> {
public:
    BounceOnSpawn() = default;

    /// World units above the resting place at the top of the hop.
    float bounceHeight = 0.5f;
    /// Seconds of scaled time from the start of the rise to the end of the landing.
    float duration = 0.5f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fall();
};

}  // namespace corvid
