#pragma once
// A pooled projectile that flies straight under the movement system. On each collision contact with an entity
// whose tag contains `hitTag` it posts "Projectile.KillEvent" when its damage will kill (it reads the target's
// hit points before the Harmful beside it deals the damage), then "Projectile.ImpactEvent", and then bounces,
// pierces or goes back to the pool, in that order of preference. The damage itself is the Harmful's, the push
// the Knockback's. Player bullets carry the tag "Bullet".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rs {
class Rigidbody2D;
class TrailRenderer;
}  // namespace rs

namespace corvid {

class Harmful;
class Knockback;
class MoveComponent2D;
class ObjectPooler;

class Projectile : public rs::Component {
public:
    /// Posted for every qualifying contact; sender: the projectile, argument: the hit entity.
    static inline const std::string ImpactEvent = "Projectile.ImpactEvent";
    /// Posted before the impact when the damage is at least the target's hit points; sender: the projectile,
    /// argument: the contact record, read-only (As<const rs::Collision2D>()).
    static inline const std::string KillEvent = "Projectile.KillEvent";

    /// Fragment of the tag of the entities it reacts to.
    std::string hitTag;
    /// Its rotation is the projectile's facing.
    rs::Ref<rs::Rigidbody2D> rb;
    /// Deals the contact damage; may be none.
    rs::Ref<Harmful> harm;
    /// Pushes what is hit.
    rs::Ref<Knockback> kb;
    /// Holds the velocity.
    rs::Ref<MoveComponent2D> move;
    /// Its width follows the size; may be none.
    rs::Ref<rs::TrailRenderer> trail;
    /// Bounces and pierces left.
    int bounce = 0;
    int piercing = 0;
    /// Marks projectiles not fired by the gun; nothing reads it.
    bool isSecondary = false;
    /// The object pool, taken before the first update (subclasses use it).
    ObjectPooler* OP = nullptr;

    /// The contact damage; the plain projectile stores its floor into harm.damageAmount.
    virtual void SetDamage(float value);
    /// The knock-back speed given to what it hits.
    void SetKnockback(float value);
    /// The facing, degrees counter-clockwise.
    void SetAngle(float degrees);
    /// The velocity, world units per second.
    void SetVector(rs::Vec2 vector);
    /// Scales the entity to `size` on every axis and the trail's width with it.
    virtual void SetSize(float size);

protected:
    void Start() override;
    /// What a collision contact does; subclasses add to it and call this.
    virtual void OnContact(const rs::Collision2D& collision);

private:
    void OnCollisionEnter2D(const rs::Collision2D& collision) override { OnContact(collision); }
    rs::Vec2 Facing() const;
};

}  // namespace corvid
