/*
 * Holds small helpers that powerup behaviours share for finding objects, aiming, drawing chances
 * and using the object pool. They keep no state: the pool, the cursor and the main camera are
 * looked up at each call, so they may appear or vanish between calls. The pool helpers use the
 * prefab's name as the key, so a registration and a need for the same prefab meet under one name.
 */
#include "game/elements/BehaviourSupport.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundEffectSO.h"
#include "game/core/NotificationArg.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/IAimCursor.h"
#include "game/world/TimeToLive.h"

namespace corvid::PowerupSystem::Behaviour {

Player::PlayerController* FindPlayer(const rs::Component& c) {
    return c.GetComponentInParent<Player::PlayerController>(true);
}

// Goes up one level and then searches down, which reaches the siblings of the component's entity.
// On an entity without a parent the result is nullptr.
Ammo* AmmoBesideParent(const rs::Component& c) {
    rs::Entity* parent = c.entity().parent();
    return parent ? parent->GetComponentInChildren<Ammo>(true) : nullptr;
}

rs::Vec2 AimPoint(rs::Vec2 fallback) {
    const IAimCursor* cursor = IAimCursor::Instance;
    const rs::Camera* camera = rs::Camera::main();
    if (!cursor || !camera) return fallback;
    return camera->ScreenToWorld(cursor->AimScreenPosition());
}

// The result is not normalized: its length lies between 0.00001 and about 1.41, so a caller that
// needs a unit vector must normalize it. The redraw rules out vectors too short to give a usable
// direction.
rs::Vec2 RandomDirection() {
    rs::Vec2 d;
    do {
        d = {rs::Random::Range(-1.0f, 1.0f), rs::Random::Range(-1.0f, 1.0f)};
    } while (d.SqrLength() < 1e-10f);
    return d;
}

void Play(Audio::SoundEffectSO* sound) {
    if (sound) sound->Play();
}

void RegisterWithPool(rs::Entity* prefab, int initialCount) {
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (pool && prefab) pool->AddObject(prefab->name(), prefab, initialCount, true);
}

float LifetimeOf(const rs::Entity& prefab, float fallback) {
    // The search includes children, so a TimeToLive below the prefab's root counts as well.
    const TimeToLive* life = prefab.GetComponentInChildren<TimeToLive>(true);
    return life ? life->lifetime : fallback;
}

void NeedPerDeath(const rs::Entity* prefab, float perDeath, float fallbackSeconds) {
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (!pool || !prefab) return;
    pool->Need(prefab->name(), PoolNeed{.perDeath = perDeath, .seconds = LifetimeOf(*prefab, fallbackSeconds)});
}

void NeedPerDeathAhead(const rs::Entity* prefab, float perDeath, float fallbackSeconds) {
    ObjectPooler* pool = ObjectPooler::SharedInstance;
    if (!pool || !prefab) return;
    pool->NeedAhead(prefab->name(), PoolNeed{.perDeath = perDeath, .seconds = LifetimeOf(*prefab, fallbackSeconds)});
}

Health* BulletHitOnEnemy(const NotificationArg& sender, const NotificationArg& hit) {
    const rs::Component* from = sender.As<rs::Component>();
    rs::Entity* target = hit.As<rs::Entity>();
    if (!from || !target || !from->entity().CompareTag("Bullet")) return nullptr;
    if (target->tag().find("Enemy") == std::string::npos) return nullptr;
    // An enemy without Health also gives nullptr, so that result does not prove that no enemy was
    // hit.
    return target->GetComponent<Health>();
}

// A pooled entity that was deactivated counts as out of play just like one that is gone.
// BurnSystem relies on this to let go of a dead target before its copy is used again.
bool InPlay(const rs::Ref<rs::Entity>& e) {
    const rs::Entity* p = e.get();
    return p && p->activeInHierarchy();
}

bool SamePlace(rs::Vec3 a, rs::Vec3 b) {
    const rs::Vec3 d = a - b;
    // The limit applies to the squared distance, so it stands for 0.00001 units: points 0.001
    // apart give 1e-6 and count as different. A difference in z alone is enough.
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

bool RefillByChance(Ammo* magazine, float chance, int amount) {
    // Drawing first means a missing magazine is reported only when a refill was due. At a chance
    // of 0.25, a draw of 0.1 refills and a draw of 0.25 does not; a chance of 0 never does.
    if (rs::Random::Range(0.0f, 1.0f) >= chance) return false;
    if (!magazine) {
        rs::Log::Warning("No ammo component found");
        return false;
    }
    magazine->GainAmmo(amount);
    return true;
}

}  // namespace corvid::PowerupSystem::Behaviour
