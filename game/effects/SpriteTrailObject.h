#pragma once
// One afterimage of a SpriteTrail: hidden until the trail starts it, then it stays where it was left and fades
// from `mStartColor` to `mEndColor` over its display time, and hides itself again.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeState.h"

namespace rs {
class SpriteRenderer;
struct Sprite;
}  // namespace rs

namespace corvid {

class SpriteTrail;

/// What an afterimage keeps while it shows; a copy is not in use.
struct SpriteTrailObjectRunTime {
    bool mbInUse = false;
    /// World position where the afterimage was left.
    rs::Vec2 mPosition{};
    float mDisplayTime = 0;
    float mTimeDisplayed = 0;
    rs::Ref<SpriteTrail> mSpawner;
};

class SpriteTrailObject : public rs::Component, public rs::RuntimeState<SpriteTrailObjectRunTime> {
public:
    SpriteTrailObject() = default;

    rs::Ref<rs::SpriteRenderer> mRenderer;
    rs::Color mStartColor = rs::Color::White();
    rs::Color mEndColor{1, 1, 1, 0};

    /// Shows `sprite` at `position` (world) for `displayTime` seconds of scaled time, then gives itself back to
    /// `trail`.
    void Initiate(float displayTime, const rs::Sprite* sprite, rs::Vec2 position, SpriteTrail* trail);

protected:
    void Awake() override;

private:
    void Update() override;
};

}  // namespace corvid
