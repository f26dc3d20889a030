#pragma once
// What the triggered behaviours a powerup attaches to the player share: the player found upward from the
// behaviour's entity, the magazine beside it, the aim point in the world, a random direction, sounds that may be
// missing and pooled templates registered under their own names.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Health;
class NotificationArg;

namespace rs {
class Component;
class Entity;
}  // namespace rs

namespace corvid {
class Ammo;
namespace Audio {
struct SoundEffectSO;
}
namespace Player {
class PlayerController;
}
}  // namespace corvid

namespace corvid::PowerupSystem::Behaviour {

/// The player controller on the component's entity or an ancestor (inactive ones included), or nullptr.
Player::PlayerController* FindPlayer(const rs::Component& c);
/// The Ammo among the children of the component's parent entity (the player's gun), or nullptr.
Ammo* AmmoBesideParent(const rs::Component& c);
/// The aiming cursor's screen position in the world, through the main camera; `fallback` without either.
rs::Vec2 AimPoint(rs::Vec2 fallback);
/// x and y drawn uniformly in [-1, 1], drawn again while the vector is zero.
rs::Vec2 RandomDirection();
/// Plays the sound when there is one.
void Play(Audio::SoundEffectSO* sound);
/// Registers the template with the battle's pool under its own name (nothing without a pool or a template).
void RegisterWithPool(rs::Entity* prefab, int initialCount);
/// Asks the pool for `perDeath` copies of `prefab` for each enemy that can die within the prefab's own lifetime
/// (its TimeToLive; `fallbackSeconds` without one): what kills leave behind. A powerup's behaviour asks when it
/// is taken (what is still missing then is made in that frame).
void NeedPerDeath(const rs::Entity* prefab, float perDeath, float fallbackSeconds);
/// The same need asked ahead, while the battle loads, for a powerup on offer: the pool makes its copies a few
/// a frame in the first seconds of the night (ObjectPooler::NeedAhead).
void NeedPerDeathAhead(const rs::Entity* prefab, float perDeath, float fallbackSeconds);
/// The seconds a copy of `prefab` lives (its TimeToLive), or `fallback` when it ends otherwise.
float LifetimeOf(const rs::Entity& prefab, float fallback);
/// For an impact notification: the Health of the entity hit when the sender's entity is tagged exactly "Bullet"
/// and the hit entity's tag contains "Enemy"; nullptr otherwise.
Health* BulletHitOnEnemy(const NotificationArg& sender, const NotificationArg& hit);
/// Whether the entity is still there and active in the hierarchy.
bool InPlay(const rs::Ref<rs::Entity>& e);
/// Whether two positions are the same within the engine's vector tolerance (squared distance below 1e-10).
bool SamePlace(rs::Vec3 a, rs::Vec3 b);
/// One draw against `chance`: below it, `amount` units go back into the magazine. Whether they did; a magazine
/// that is missing when the draw succeeds is warned of ("No ammo component found").
bool RefillByChance(Ammo* magazine, float chance, int amount);

}  // namespace corvid::PowerupSystem::Behaviour
