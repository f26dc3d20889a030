/*
 * Drives a self-running demo scene from three entry points. Start takes the crowd from the pool
 * and scatters it; Update moves the lantern, then the orbiter and laser that depend on its
 * position, and counts down to the next explosion; FixedUpdate steers the crowd towards wherever
 * the lantern was last put. Without a pool the lantern, orbiter and laser still run, but there is
 * no crowd and Explode returns early.
 */
#include "game/sandbox/SandboxDirector.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/CameraShaker.h"
#include "game/effects/DamagePopupSpawner.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"

namespace corvid::Sandbox {
namespace {
const rs::Reflect<SandboxDirector> kSandboxDirector = rs::Reflect<SandboxDirector>("SandboxDirector")
                                                          .Field("crowdTag", &SandboxDirector::crowdTag)
                                                          .Field("crowdCount", &SandboxDirector::crowdCount)
                                                          .Field("ringRadius", &SandboxDirector::ringRadius)
                                                          .Field("chaseSpeed", &SandboxDirector::chaseSpeed)
                                                          .Field("lantern", &SandboxDirector::lantern)
                                                          .Field("lanternRadius", &SandboxDirector::lanternRadius)
                                                          .Field("lanternSpeed", &SandboxDirector::lanternSpeed)
                                                          .Field("orbiter", &SandboxDirector::orbiter)
                                                          .Field("orbitRadius", &SandboxDirector::orbitRadius)
                                                          .Field("orbitSpeed", &SandboxDirector::orbitSpeed)
                                                          .Field("laser", &SandboxDirector::laser)
                                                          .Field("laserCaster", &SandboxDirector::laserCaster)
                                                          .Field("explosionTag", &SandboxDirector::explosionTag)
                                                          .Field("explosionEvery", &SandboxDirector::explosionEvery)
                                                          .Field("camera", &SandboxDirector::camera);
}  // namespace

void SandboxDirector::Start() {
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (!pool) {
        rs::Log::Error("SandboxDirector on \"" + entity().Path() + "\": there is no object pool in the scene.");
        return;
    }
    _crowd.reserve(static_cast<std::size_t>(crowdCount));
    for (int i = 0; i < crowdCount; ++i) {
        rs::Entity* e = pool->GetPooledObject(crowdTag);
        // A pool that runs out simply leaves a smaller crowd.
        if (!e) break;
        const float a = rs::Random::Range(0.0f, 360.0f);
        // Spreads the ring by a fifth either way: a ringRadius of 14 gives distances from 11.2 to
        // 16.8.
        const float r = ringRadius * rs::Random::Range(0.8f, 1.2f);
        e->transform().SetPosition(rs::Vec3(rs::Rotate({r, 0}, a)));
        e->SetActive(true);
        // Both lists grow together, one for steering and one for choosing where explosions go. A
        // creature without a MoveComponent2D stays active in the scene but is in neither.
        if (auto* m = e->GetComponent<MoveComponent2D>()) {
            _crowd.push_back(m);
            _crowdEntities.emplace_back(e);
        }
    }
    if (auto* shaker = rs::CameraShaker::Current(); shaker && camera) shaker->SetCamera(camera.get());
    // The first explosion waits a full interval instead of going off in the first frame.
    _untilExplosion = explosionEvery;
}

void SandboxDirector::Update() {
    const float dt = rs::Time::deltaTime();
    // Angles are in degrees and scaled by frame time, so speed doesn't depend on the frame rate:
    // 40 per second closes the lantern's circle in 9 seconds, 300 the orbiter's in 1.2.
    _angle += lanternSpeed * dt;
    _orbit += orbitSpeed * dt;
    // The orbiter and the laser are placed relative to the lantern, so without one they stay where
    // they are.
    if (rs::Entity* l = lantern.get()) {
        l->transform().SetPosition(rs::Vec3(rs::Rotate({lanternRadius, 0}, _angle)));
        if (rs::Entity* o = orbiter.get()) {
            // Reads the lantern's position after it was moved above; done earlier, the orbiter
            // would trail one frame behind.
            o->transform().SetPosition(l->transform().position() + rs::Vec3(rs::Rotate({orbitRadius, 0}, _orbit)));
        }
        if (rs::LineRenderer* line = laser.get(); line && laserCaster) {
            line->SetPosition(0, laserCaster->transform().position());
            line->SetPosition(1, l->transform().position());
        }
    }
    _untilExplosion -= dt;
    if (_untilExplosion <= 0) {
        // Adding the interval rather than resetting to it carries the overshoot: at -0.02 with 1.5
        // between explosions, the next comes after 1.48 seconds.
        _untilExplosion += explosionEvery;
        Explode();
    }
}

void SandboxDirector::FixedUpdate() {
    rs::Entity* l = lantern.get();
    if (!l) return;
    const rs::Vec2 goal = l->transform().position().xy();
    // These are plain pointers, so the creatures must stay alive as long as the director steers
    // them.
    for (MoveComponent2D* m : _crowd) {
        const rs::Vec2 at = m->transform().position().xy();
        // Normalizing makes the speed independent of distance: a creature at (3, 4) chasing a goal
        // at (0, 0) gets (-0.6, -0.8) × 2.5 = (-1.5, -2).
        m->SetVector((goal - at).Normalized() * chaseSpeed);
    }
}

// Sets off an explosion at a random crowd member. The member only lends its position; nothing here
// damages it.
void SandboxDirector::Explode() {
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (!pool || _crowdEntities.empty()) return;
    // Relies on the integer Range leaving out its upper bound, which keeps the index inside the
    // list; the empty list was ruled out above.
    rs::Entity* victim =
        _crowdEntities[static_cast<std::size_t>(rs::Random::Range(0, static_cast<int>(_crowdEntities.size())))].get();
    if (!victim) return;
    if (rs::Entity* boom = pool->GetPooledObject(explosionTag)) {
        boom->transform().SetPosition(victim->transform().position());
        boom->SetActive(true);
        // The amount is negative because damage is a negative change, as in Health::HPChange.
        if (auto* numbers = boom->GetComponent<DamagePopupSpawner>()) numbers->OnDamageTaken(-rs::Random::Range(5, 60));
    }
    // Outside the pool check, so the camera shakes even when no explosion copy was available.
    if (auto* shaker = rs::CameraShaker::Current()) shaker->ExplosionShake2D(0.35f, 2.0f, 0.5f);
}

}  // namespace corvid::Sandbox
