#pragma once
// Physics internals: conversions between the engine's types and Box2D's, and what a fixture records of its
// collider. Only the physics world's own files include this.
#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Rigidbody2D.h"

namespace rs::physics {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

inline b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

/// The collider a fixture was made for.
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

/// The collider's layer; one outside 0..31 counts as layer 0.
inline int LayerOf(const Collider2D& c) {
    const int layer = c.entity().layer();
    return CollisionMatrix::IsLayer(layer) ? layer : 0;
}

// Box2D's own filtering is replaced by the collision matrix, so a fixture's group index is free to carry its
// collider's layer: pair checks read it without leaving the fixture. The world keeps it up
// to date when entities change layers.
inline int LayerOf(const b2Fixture& f) { return f.GetFilterData().groupIndex; }

}  // namespace rs::physics
