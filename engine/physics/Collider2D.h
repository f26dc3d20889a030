#pragma once
// Base of the 2D colliders. A collider belongs to the Rigidbody2D on its entity or its nearest ancestor that has
// one; without any, it is a static body of its own. Its shapes exist while it is enabled and active: disabling or
// deactivating it (or its body) removes them, and every contact it had ends with exit callbacks at once.
//
// Shape settings (offset, isTrigger, sizes, paths, friction...) are read when the shapes are made; after
// changing them at run time call Rebuild(). The entity's scale is also taken then (later scale changes, such as
// a sprite flip, do not reshape the collider).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"

class b2Body;
class b2Fixture;

namespace rs {

class CircleQuery;
class ContactDispatcher;
class Physics2D;
class Rigidbody2D;
class ShapeSink;

class Collider2D : public Component {
public:
    /// Overlaps report OnTriggerEnter2D/Exit2D instead of colliding and pushing.
    bool isTrigger = false;
    /// Shift of the shape in the entity's own space, world units before scale.
    Vec2 offset{};
    /// Mass per unit area; used when the body's mass is left to the shapes.
    float density = 1.0f;
    float friction = 0.4f;
    /// Restitution, 0 (no bounce) .. 1.
    float bounciness = 0.0f;

    /// The body this collider is part of, or nullptr when it is static on its own.
    Rigidbody2D* attachedRigidbody() const;
    /// Whether the collider currently has shapes in the physics world.
    bool isInWorld() const { return _state.fixtureCount > 0; }
    /// Remakes the shapes from the current settings before the next physics step. Contacts that still hold
    /// after the change go on without exit and enter callbacks.
    void Rebuild();

    /// Describes the shape in the entity's own space.
    virtual void BuildShapes(ShapeSink& sink) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    friend class CircleQuery;
    friend class ContactDispatcher;
    /// Physics bookkeeping; a copied collider starts without any.
    struct State {
        b2Body* body = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        bool ownsBody = false;
        bool dirty = false;
        std::int32_t fixtureCount = 0;  ///< its fixtures on `body` (found there by their user data)
        std::int32_t waitingSlot = -1;  ///< its own static body waits to enter the world's broad phase
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;  ///< 0: no slot yet.
        std::uint32_t syncedVersion = 0;
        std::uint32_t queryStamp = 0;
    };
    RuntimeState<State> _state;
};

}  // namespace rs
