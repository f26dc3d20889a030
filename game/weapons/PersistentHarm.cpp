#include "game/weapons/PersistentHarm.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/core/NotificationExtensions.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Projectile.h"

namespace corvid {
namespace {
const rs::Reflect<PersistentHarm> kPersistentHarm = rs::Reflect<PersistentHarm>("PersistentHarm")
                                                        .Field("hitTag", &PersistentHarm::hitTag)
                                                        .Field("damageAmount", &PersistentHarm::damageAmount)
                                                        .Field("secondsPerTick", &PersistentHarm::secondsPerTick)
                                                        .Field("triggerOnHit", &PersistentHarm::triggerOnHit);
constexpr std::size_t kExpectedTargets = 32;
}  // namespace

void PersistentHarm::Awake() {
    // Made in the night (an aura taken with a powerup), it has room for the whole horde at once, so that a
    // thicker crowd than any before does not grow its lists.
    std::size_t room = kExpectedTargets;
    if (const ObjectPooler* pool = ObjectPooler::SharedInstance) {
        if (const HordeLimits* horde = pool->Horde()) room = std::max(room, static_cast<std::size_t>(horde->alive));
    }
    _damageTargets.reserve(room);
    _tickTargets.reserve(room);
}

void PersistentHarm::Add(rs::Entity* other) {
    if (!other || !other->TagContains(hitTag)) return;
    if (Health* h = other->GetComponent<Health>()) _damageTargets.emplace_back(h);
}

void PersistentHarm::Remove(rs::Entity* other) {
    if (!other) return;
    const Health* h = other->GetComponent<Health>();
    if (!h) return;
    auto it = std::find_if(_damageTargets.begin(), _damageTargets.end(),
                           [h](const rs::Ref<Health>& t) { return t.get() == h; });
    if (it != _damageTargets.end()) _damageTargets.erase(it);
}

void PersistentHarm::OnCollisionEnter2D(const rs::Collision2D& collision) { Add(collision.otherEntity); }
void PersistentHarm::OnCollisionExit2D(const rs::Collision2D& collision) { Remove(collision.otherEntity); }
void PersistentHarm::OnTriggerEnter2D(rs::Collider2D& other) { Add(&other.entity()); }
void PersistentHarm::OnTriggerExit2D(rs::Collider2D& other) { Remove(&other.entity()); }

void PersistentHarm::Update() {
    _timer += rs::Time::deltaTime();
    if (_timer < secondsPerTick) return;
    _timer -= secondsPerTick;
    // A target that dies of this tick leaves the list at once (its contact ends); the tick still walks the
    // list it began with.
    _tickTargets.assign(_damageTargets.begin(), _damageTargets.end());
    for (const rs::Ref<Health>& target : _tickTargets) {
        Health* h = target.get();
        if (!h) continue;
        h->HPChange(-damageAmount);
        if (triggerOnHit) PostNotification(this, Projectile::ImpactEvent, &h->entity());
    }
}

}  // namespace corvid
