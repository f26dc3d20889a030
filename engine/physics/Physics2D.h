#pragma once
// The 2D physics world (Box2D, no gravity) as an engine system. Make one and add it to the runtime before any
// body or collider is enabled:
//
//   rs::Physics2D physics;          // becomes Physics2D::Current()
//   runtime.AddSystem(physics);
//
// Rigidbody2D and the colliders find it through Physics2D::Current(); while none exists they stay out of the
// world. Each fixed step: changed transforms are pushed into bodies, bodies are moved to their MovePosition
// targets, the world steps, bodies are written back to transforms, and then the contacts that began and ended
// during the step are reported (never from inside the step). Contacts that end because a body or collider left
// the world are reported at once, after it left.
//
// Contact callbacks go to every component of the collider's entity (and of its body's entity when that is a
// different one) whose type overrides them: OnCollisionEnter2D/Exit2D when both colliders are solid,
// OnTriggerEnter2D/Exit2D with the other collider when either is a trigger. Each pair of colliders gets one
// enter and one exit, however many shapes touch. Box2D reports no contacts between two bodies that are both
// static or kinematic.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CollisionMatrix.h"

namespace rs {

class Collider2D;
class Rigidbody2D;

class Physics2D final : public EngineSystem {
public:
    Physics2D();
    /// Takes every body out of the world (without callbacks) and removes itself from the runtime.
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    /// The physics world of the process, or nullptr.
    static Physics2D* Current();

    void OnPhysicsStep(float seconds) override;

    const CollisionMatrix& collisionMatrix() const;
    /// Replaces the layer matrix; pairs already touching are checked again in the next step.
    void SetCollisionMatrix(const CollisionMatrix& matrix);

    /// Colliders whose shapes overlap the circle (world units), each once, written into `results`; returns how
    /// many were written (at most results.size()). Only colliders on layers in `layerMask`; triggers unless
    /// `includeTriggers` is false. Allocates nothing. Not during a physics step (callbacks run after it).
    int OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results,
                      std::uint32_t layerMask = CollisionMatrix::kAllLayers, bool includeTriggers = true);

    /// OverlapCircle for many look-ups in a row (each enemy of a crowd looking for its neighbours): the same
    /// colliders, in an order of its own, while fewer than results.size() are found; when they fill the
    /// results it answers as OverlapCircle does (its order decides which). The world's shapes are indexed on
    /// the first such look-up after anything in the world moved or changed, holding the shapes of its
    /// `layerMask` (a run of look-ups should ask for the same layers). Allocates nothing once the index has
    /// grown to the crowd. Not during a physics step.
    int OverlapCircleUnordered(Vec2 center, float radius, std::span<Collider2D*> results,
                               std::uint32_t layerMask = CollisionMatrix::kAllLayers, bool includeTriggers = true);

    /// Solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;

    /// Whether a Rigidbody2D that leaves the world keeps its body, switched off, for its next time in: pooled
    /// bullets and enemies then make their bodies once instead of on every use. Off, a body is destroyed when it
    /// leaves and made again when it comes back (kept for comparing the two).
    bool keepBodies = true;

    /// Bodies of the physics library: those in the world (Rigidbody2D and static collider bodies) and those
    /// kept switched off for inactive Rigidbody2D components.
    int bodyCount() const;
    /// Of those, the ones in the world.
    int bodiesInWorld() const;
    /// Allocations the physics library made from the heap since the program started, in every world: its
    /// block allocator takes memory a chunk at a time and reuses freed blocks, and the bigger buffers a crowded
    /// step asks for are served again from blocks kept when they were freed, so a warm world steps without any.
    static std::uint64_t heapAllocations();
    /// Pairs of colliders touching now.
    std::size_t touchingPairCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    /// The component goes: so does its body kept switched off.
    void ForgetBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void ForgetCollider(Collider2D& c);
    void MarkDirty(Collider2D& c);
    /// A body was placed anew outside the step (the crowd index is then made again).
    void NoteShapesMoved();

    std::unique_ptr<Impl> _impl;
};

}  // namespace rs
