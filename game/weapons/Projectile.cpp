/*
 * Passes a projectile's damage, push, velocity and size on to the components beside it, and
 * settles what a contact does to its flight. The setters look each reference up on every call and
 * skip a component that is not there. A contact uses up one bounce, else one pierce, else the
 * projectile's active state. The two counts fall for good, so a projectile taken again from the
 * pool needs them set anew.
 */
#include "game/weapons/Projectile.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/NotificationExtensions.h"
#include "game/shared/Health.h"
#include "game/shared/MoveComponent2D.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Harmful.h"
#include "game/weapons/Knockback.h"

namespace corvid {
namespace {
const rs::Reflect<Projectile> kProjectile = rs::Reflect<Projectile>("Projectile")
                                                .Field("hitTag", &Projectile::hitTag)
                                                .Field("rb", &Projectile::rb)
                                                .Field("harm", &Projectile::harm)
                                                .Field("kb", &Projectile::kb)
                                                .Field("move", &Projectile::move)
                                                .Field("trail", &Projectile::trail)
                                                .Field("bounce", &Projectile::bounce)
                                                .Field("piercing", &Projectile::piercing);
// A bounce turns the reflected flight by a whole number of degrees in [-45, 45).
constexpr int kBounceTurnMin = -45;
constexpr int kBounceTurnEnd = 45;
}  // namespace

void Projectile::Start() { OP = ObjectPooler::SharedInstance; }

// Harm is dealt in whole points, so a value of 2.9 is stored as 2.
void Projectile::SetDamage(float value) {
    if (Harmful* h = harm.get()) h->damageAmount = static_cast<std::int32_t>(std::floor(value));
}

void Projectile::SetKnockback(float value) {
    if (Knockback* k = kb.get()) k->knockbackForce = value;
}

void Projectile::SetAngle(float degrees) {
    if (rs::Rigidbody2D* body = rb.get()) {
        // The body is turned in preference to the transform because Facing() reads from the same
        // place in the same order.
        body->SetRotation(degrees);
    } else {
        transform().SetRotation(degrees);
    }
}

void Projectile::SetVector(rs::Vec2 vector) {
    if (MoveComponent2D* m = move.get()) m->SetVector(vector);
}

void Projectile::SetSize(float size) {
    transform().SetLocalScale({size, size, size});
    if (rs::TrailRenderer* t = trail.get()) t->widthMultiplier = size;
}

// Turns the unit vector along +x by the rotation in degrees: 0 gives (1, 0) and 90 gives (0, 1).
rs::Vec2 Projectile::Facing() const {
    const rs::Rigidbody2D* body = rb.get();
    return rs::Rotate({1, 0}, body ? body->rotation() : transform().rotation());
}

void Projectile::OnContact(const rs::Collision2D& collision) {
    rs::Entity* other = collision.otherEntity;
    if (!other || !other->TagContains(hitTag)) return;
    const Health* health = other->GetComponent<Health>();
    const Harmful* h = harm.get();
    // Damage equal to the hit points counts as a kill: 3 against 3 posts the event, 3 against 4
    // does not. Without a Harmful or a Health there is no kill event, but the impact still
    // follows.
    if (health && h && h->damageAmount >= health->HP) PostNotification(this, KillEvent, &collision);
    PostNotification(this, ImpactEvent, other);

    if (bounce != 0) {
        // The bounce is spent even when there is no mover to turn. The test is for nonzero, so a
        // count that starts negative moves away from zero and does not run out in ordinary play.
        --bounce;
        MoveComponent2D* m = move.get();
        if (!m) return;
        const rs::Vec2 v = m->vector();
        const float speed = v.Length();
        // The facing reflected about the velocity: the first bounce of a bullet sends it back the way it came.
        const rs::Vec2 r = Facing();
        const rs::Vec2 reflected = (r - v * (2 * rs::Vec2::Dot(v, r))).Normalized();
        const float turn = static_cast<float>(rs::Random::Range(kBounceTurnMin, kBounceTurnEnd));
        // The direction has unit length here, so multiplying by the old speed makes the bounce
        // change the heading and not the pace. The facing is not turned with it.
        m->SetVector(rs::Rotate(reflected, turn) * speed);
    } else if (piercing != 0) {
        --piercing;
    } else {
        // Comes after both notifications, so their listeners still find the projectile active.
        entity().SetActive(false);
    }
}

}  // namespace corvid
