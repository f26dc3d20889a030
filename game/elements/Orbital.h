#pragma once
// Circles a centre (by default the parent): every frame the entity turns about the centre's position around
// `axis` by rotationSpeed × scaled frame time degrees, then moves toward `radius` from it by at most
// radiusSpeed × frame time. With `dontRotate` it keeps no rotation of its own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace corvid {

class Orbital : public rs::Component {
public:
    /// What it circles; the parent when none is given.
    rs::Ref<rs::Entity> center;
    /// Rotation axis; (0, 0, 1) turns counter-clockwise on the ground, (0, 0, -1) clockwise.
    rs::Vec3 axis{0, 1, 0};
    float radius = 2;
    /// Units per second toward the radius.
    float radiusSpeed = 0.5f;
    /// Degrees per second.
    float rotationSpeed = 80;
    bool dontRotate = false;

protected:
    void Start() override;

private:
    void Update() override;
    rs::Vec3 CenterPosition() const;
};

}  // namespace corvid
