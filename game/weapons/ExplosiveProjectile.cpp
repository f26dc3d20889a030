/*
 * Turns the deactivation of a projectile into an explosion taken from the shared pool. SetDamage
 * and SetSize only store what the blast will get; Explode reads it once OnDisable has passed its
 * guards. Start opens the first guard and listens for scene changes and quitting, either of which
 * raises the flag that keeps OnDisable silent, and OnDestroy takes the listeners off again.
 */
#include "game/weapons/ExplosiveProjectile.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Harmful.h"

namespace corvid {
namespace {
const rs::Reflect<ExplosiveProjectile> kExplosiveProjectile =
    rs::Reflect<ExplosiveProjectile>("ExplosiveProjectile")
        .Base<Projectile>()
        .Field("explosionOPTag", &ExplosiveProjectile::explosionOPTag)
        .Field("cameraShaker", &ExplosiveProjectile::cameraShaker)
        .Field("soundFX", &ExplosiveProjectile::soundFX);
}  // namespace

// Floor and a plain cast differ below zero: 7.9 is stored as 7, -0.5 as -1.
void ExplosiveProjectile::SetDamage(float value) { _damage = static_cast<std::int32_t>(std::floor(value)); }

void ExplosiveProjectile::SetSize(float size) {
    // Explode writes this over the explosion's local scale, so a size of 2 gives {2, 2, 1}
    // whatever scale the copy had before.
    _explosionSize = {size, size, 1};
    Projectile::SetSize(size);
}

void ExplosiveProjectile::Start() {
    Projectile::Start();
    _initialized = true;
    _isQuitting = false;
    // Guards against adding the same listeners twice if Start runs again.
    if (!_subscribed) {
        rs::Runtime& runtime = rs::Runtime::Current();
        runtime.activeSceneChanged.AddListener(this, &ExplosiveProjectile::OnSceneChanged);
        runtime.quitting.AddListener(this, &ExplosiveProjectile::OnQuitting);
        _subscribed = true;
    }
}

void ExplosiveProjectile::OnDestroy() {
    // The runtime may already be gone at shutdown, so it is asked for only while it exists.
    if (_subscribed && rs::Runtime::Exists()) {
        rs::Runtime& runtime = rs::Runtime::Current();
        runtime.activeSceneChanged.RemoveListener(this, &ExplosiveProjectile::OnSceneChanged);
        runtime.quitting.RemoveListener(this, &ExplosiveProjectile::OnQuitting);
    }
    _subscribed = false;
}

void ExplosiveProjectile::OnSceneChanged(rs::Scene*, rs::Scene*) { _isQuitting = true; }

void ExplosiveProjectile::OnQuitting() { _isQuitting = true; }

void ExplosiveProjectile::OnDisable() {
    if (!_initialized || _isQuitting) return;
    // A scene that is being unloaded is no longer the active one, and a pool that is going away takes its
    // copies down with it: neither is a moment to explode.
    const rs::Runtime& runtime = rs::Runtime::Current();
    if (runtime.activeScene() == nullptr || runtime.activeScene() != entity().scene()) return;
    ObjectPooler* pool = OP ? OP : ObjectPooler::SharedInstance;
    // A projectile tied to a pool other than the shared one does not explode.
    if (!pool || pool != ObjectPooler::SharedInstance || !pool->entity().activeInHierarchy()) return;
    OP = pool;
    Explode();
}

void ExplosiveProjectile::Explode() {
    rs::Entity* explosion = OP->GetPooledObject(explosionOPTag);
    // Without a copy there is no shake and no sound either.
    if (!explosion) return;
    // Damage, position and scale are written before SetActive, so that whatever runs on activation
    // already finds them.
    if (Harmful* harm = explosion->GetComponent<Harmful>()) harm->damageAmount = _damage;
    explosion->transform().SetPosition(transform().position());
    explosion->transform().SetLocalScale(_explosionSize);
    explosion->SetActive(true);
    cameraShaker.Invoke();
    if (soundFX) soundFX->Play();
}

}  // namespace corvid
