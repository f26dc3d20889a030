#pragma once
// The record handed to OnCollisionEnter2D and OnCollisionExit2D.
#include "engine/core/Math.h"

namespace rs {

class Collider2D;
class Entity;
class Rigidbody2D;

/// One point where two colliders touch.
struct ContactPoint2D {
    /// World position of the point.
    Vec2 point;
    /// Unit surface normal at the point, pointing from the other collider toward the receiving one (the way the
    /// receiver would be pushed out).
    Vec2 normal;
    /// Distance between the shapes at the point (negative: overlapping), world units.
    float separation = 0;
};

/// A collision seen from one side. Every pointer is valid during the callback only; keep a Ref to hold on to
/// an entity or component.
struct Collision2D {
    static constexpr int kMaxContacts = 2;

    /// The receiving side's collider and its body (nullptr for a collider without a Rigidbody2D).
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    /// The other side: its collider, the entity that collider is on, and its body (or nullptr).
    Collider2D* otherCollider = nullptr;
    Entity* otherEntity = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// Velocity of the other body relative to the receiver when they met, world units per second (zero on exit).
    Vec2 relativeVelocity;
    /// Touching points when they met; none on exit.
    int contactCount = 0;
    ContactPoint2D contacts[kMaxContacts];
};

}  // namespace rs
