#pragma once
// Runs the engine sandbox scene: a crowd of pooled creatures chasing a lantern that circles the middle, a laser
// from a caster to the lantern, a bullet with a trail orbiting it, and explosions with camera shakes now and
// then. A showcase of the world platform, not part of the battle.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rs {
class LineRenderer;
}

namespace corvid {

class MoveComponent2D;

namespace Sandbox {

class SandboxDirector : public rs::Component {
public:
    /// Pool tag of the creatures and how many to take.
    std::string crowdTag = "Chaser";
    int crowdCount = 120;
    /// Creatures start on a ring of this radius around the middle.
    float ringRadius = 14;
    /// Speed of the chase, world units per second.
    float chaseSpeed = 2.5f;
    /// The lantern they chase: it circles the middle at this radius and angular speed (degrees per second).
    rs::Ref<rs::Entity> lantern;
    float lanternRadius = 3;
    float lanternSpeed = 40;
    /// The orbiting bullet with a trail.
    rs::Ref<rs::Entity> orbiter;
    float orbitRadius = 1.6f;
    float orbitSpeed = 300;
    /// The laser from its caster to the lantern.
    rs::Ref<rs::LineRenderer> laser;
    rs::Ref<rs::Entity> laserCaster;
    /// Explosions: pool tag, seconds between them, and the camera that shakes.
    std::string explosionTag = "Explosion";
    float explosionEvery = 1.5f;
    rs::Ref<rs::Entity> camera;

protected:
    void Start() override;

private:
    void Update() override;
    void FixedUpdate() override;
    void Explode();

    std::vector<MoveComponent2D*> _crowd;
    std::vector<rs::Ref<rs::Entity>> _crowdEntities;
    float _angle = 0;
    float _orbit = 0;
    float _untilExplosion = 0;
};

}  // namespace Sandbox
}  // namespace corvid
