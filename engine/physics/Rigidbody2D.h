#pragma once
// A body of the 2D physics world. It is in the world while the component is enabled and its entity active:
// disabling or deactivating it takes it (and every collider attached to it) out of the world, and its contacts
// end with exit callbacks at once. Colliders on its entity and on descendants without a body of their own are its
// shapes. A body out of the world keeps its settings and velocity in the component, and its next time in starts
// from them (a pooled bullet or enemy flies on as it was set while waiting).
//
// Transform and body stay in step: a transform moved by game code is pushed into the body before the next step
// (a teleport), and after each step the body's position and rotation are written back to the transform. The body
// follows changes of its own entity's transform, not of its parents'; bodies are meant for top-level entities.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RuntimeState.h"

class b2Body;

namespace rs {

class Physics2D;

enum class RigidbodyType2D : std::uint8_t {
    /// Moved by velocity, forces and contacts.
    Dynamic,
    /// Moved only by its velocity (and MovePosition); pushes dynamic bodies, is never pushed.
    Kinematic,
    /// Never moves by itself.
    Static,
};

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Kilograms; 0 or less leaves the mass to the colliders' density and area. Dynamic bodies only.
    float mass = 1.0f;
    /// Velocity decay per second (linear and angular).
    float linearDrag = 0.0f;
    float angularDrag = 0.05f;
    /// Contacts never turn the body; rotation still follows the transform and MoveRotation.
    bool fixedRotation = false;
    /// Continuous collision against other moving bodies, for fast small things.
    bool continuous = false;

    /// World position (of the body when it is in the world, else of the transform).
    Vec2 position() const;
    /// Teleports the body and its transform now.
    void SetPosition(Vec2 position);
    /// World rotation, degrees counter-clockwise.
    float rotation() const;
    /// Turns the body and its transform now.
    void SetRotation(float degrees);
    /// World units per second. Kept while the body is out of the world and applied when it comes back.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Moves the body to `position` during the next physics step, colliding on the way: for that step its
    /// velocity is what reaches the point, and afterwards it gets back the velocity it had.
    void MovePosition(Vec2 position);
    /// Adds `offset` (world units) to where the body moves during the next physics step: to its MovePosition target
    /// when it has one (set before or after this call), else to where it stands; it collides on the way, as with
    /// MovePosition. Offsets of one step add up; a body that leaves the world forgets them.
    void MoveBy(Vec2 offset);
    /// Turns the body to `degrees` during the next physics step, the same way.
    void MoveRotation(float degrees);
    /// A force (newtons) through the centre of mass until the next step; an impulse changes velocity at once.
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);
    /// Changes the body type now.
    void SetBodyType(RigidbodyType2D type);
    /// Whether the body is in the physics world.
    bool isInWorld() const { return _state.body != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    /// A resting body the game moves or pushes goes back into the broad phase first.
    void Rouse();
    /// Physics bookkeeping; a copied body starts without any.
    struct State {
        b2Body* body = nullptr;  ///< in the world
        std::int32_t index = -1;
        std::int32_t waitingSlot = -1;  ///< in the world's list of bodies whose shapes enter at the next step
        std::int32_t restingSlot = -1;  ///< in the world's list of resting triggers kept out of the broad phase
        std::uint32_t syncedVersion = 0;
        std::uint32_t layerBits = 0;    ///< the layers of its shapes, one bit each
        std::uint32_t wokenInStep = 0;  ///< the step in which it last left the resting list
        bool hasMoveTarget = false;
        bool hasMoveRotation = false;
        bool hasMoveOffset = false;
        bool restoreVelocity = false;
        bool restoreAngular = false;
        Vec2 moveTarget{};
        Vec2 moveOffset{};
        float moveRotation = 0;     ///< radians
        Vec2 velocity{};            ///< kept while out of the world; saved velocity while a move runs
        float angularVelocity = 0;  ///< radians per second, likewise
    };
    RuntimeState<State> _state;
};

}  // namespace rs
