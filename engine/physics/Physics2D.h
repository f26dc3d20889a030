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
// the world are reported at once, after it left. A body that enters the world has its shapes put into the
// library's broad phase at the next step or query, so one made and taken out again in between costs it nothing.
//
// What lies still costs the step nothing: a dynamic body whose shapes are all triggers, once the library has put
// it to sleep and nothing touches it (drops, chests, devil deals on the ground), leaves the broad phase and waits
// in a tree of its own, where the crowd's pair search never meets it. It comes back the moment anything that could
// touch it moves over it (before the step in which the touch begins, so its enter callback comes in the same step
// as it would have), a collider of it changes, or the game moves or pushes it; circle queries find it meanwhile.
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

    /// Solver iterations per step.
    int velocityIterations = 8;
    int positionIterations = 3;

    /// Bodies of the physics library: one for each Rigidbody2D in the world and each collider that is static on
    /// its own. A body that leaves the world is destroyed and made again from its component when it comes
    /// back (the library's block allocator hands the same memory out again), so thousands of pooled entities
    /// waiting off the field cost the step nothing.
    int bodyCount() const;
    /// Allocations the physics library made from the heap since the program started, in every world: its
    /// block allocator takes memory a chunk at a time and reuses freed blocks, and the bigger buffers a crowded
    /// step asks for are served again from blocks kept when they were freed, so a warm world steps without any.
    static std::uint64_t heapAllocations();
    /// Pairs of colliders touching now.
    std::size_t touchingPairCount() const;
    /// Resting trigger bodies kept out of the library's broad phase now (counted in bodyCount too).
    int restingBodyCount() const;
    /// Seconds of wall time spent inside the physics library's own world steps since this world was made (the
    /// bodies' sync before and after each step and the contact callbacks are not in it): what the benchmarks
    /// set beside a bare world of the library to tell its work from ours.
    double librarySeconds() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    struct Impl;

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void ForgetCollider(Collider2D& c);
    void MarkDirty(Collider2D& c);
    void Rouse(Rigidbody2D& rb);

    std::unique_ptr<Impl> _impl;
};

}  // namespace rs
