#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Box2DHeap.h"
#include "engine/physics/CircleQuery.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/FixtureSink.h"
#include "engine/physics/PolygonDecomposer.h"
#include "engine/physics/Rigidbody2D.h"

namespace rs {
namespace {
using physics::ColliderOf;
using physics::FromB2;
using physics::LayerOf;
using physics::ToB2;

Physics2D* g_current = nullptr;
}  // namespace

// The world's own part: bodies and colliders in and out, layers, and transforms pushed in before a step and
// read back after it. Contacts go through the dispatcher.
struct Physics2D::Impl final : public b2ContactFilter {
    b2World world{b2Vec2(0, 0)};
    CollisionMatrix matrix;
    ContactDispatcher contacts;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> staticColliders;
    std::vector<Collider2D*> dirty;
    std::uint32_t queryStamp = 0;
    std::vector<Collider2D*> scratchColliders;
    std::vector<Vec2> mappedPoints;
    std::vector<PolygonDecomposer::Triangle> triangles;
    std::vector<int> triangulationScratch;
    std::chrono::steady_clock::duration librarySpent{};
    /// Bodies made since the last step or query, in the order they were made. The library gets them switched
    /// off: their shapes exist but stay out of its broad phase until EnterWaiting() puts them in, which each
    /// step and each query does first. So a pooled copy made from an active template and put away at once is
    /// made and destroyed without ever entering the broad phase, whose removal of a shape scans every shape
    /// moved since the last step: thousands of copies made at load cost the square of their count otherwise.
    struct Waiting {
        Rigidbody2D* rigidbody = nullptr;  ///< or
        Collider2D* staticCollider = nullptr;
    };
    std::vector<Waiting> waiting;

    Impl() {
        world.SetContactListener(&contacts);
        world.SetContactFilter(this);
    }

    // --- layers ---

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return matrix.Collides(LayerOf(*a), LayerOf(*b)); }

    /// Copies the layers of the colliders into their fixtures again after any entity changed its layer; a
    /// changed fixture has its contacts filtered again at the next step.
    std::uint64_t layersSeen = 0;
    void RefreshLayers() {
        if (Entity::layerChanges() == layersSeen) return;
        layersSeen = Entity::layerChanges();
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                const int layer = LayerOf(*ColliderOf(f));
                if (LayerOf(*f) == layer) continue;
                b2Filter filter = f->GetFilterData();
                filter.groupIndex = static_cast<int16>(layer);
                f->SetFilterData(filter);
            }
        }
    }

    // --- bodies waiting for the broad phase ---

    void Wait(Rigidbody2D& rb) {
        rb._state.waitingSlot = static_cast<std::int32_t>(waiting.size());
        waiting.push_back({.rigidbody = &rb});
    }

    void Wait(Collider2D& c) {
        c._state.waitingSlot = static_cast<std::int32_t>(waiting.size());
        waiting.push_back({.staticCollider = &c});
    }

    /// A body that leaves the world before it entered the broad phase leaves a hole in the list.
    void StopWaiting(Rigidbody2D& rb) {
        if (rb._state.waitingSlot < 0) return;
        waiting[static_cast<std::size_t>(rb._state.waitingSlot)] = {};
        rb._state.waitingSlot = -1;
    }

    void StopWaiting(Collider2D& c) {
        if (c._state.waitingSlot < 0) return;
        waiting[static_cast<std::size_t>(c._state.waitingSlot)] = {};
        c._state.waitingSlot = -1;
    }

    /// Puts the shapes of the waiting bodies into the broad phase, where the next step finds their contacts
    /// (as it finds those of shapes made on a body already in it) and queries see them.
    void EnterWaiting() {
        for (const Waiting& w : waiting) {
            if (w.rigidbody) {
                w.rigidbody->_state.body->SetEnabled(true);
                w.rigidbody->_state.waitingSlot = -1;
            } else if (w.staticCollider) {
                w.staticCollider->_state.body->SetEnabled(true);
                w.staticCollider->_state.waitingSlot = -1;
            }
        }
        waiting.clear();
    }

    // --- colliders ---

    void BuildFixtures(Collider2D& c, b2Body& body) {
        contacts.EnsureSlot(c);
        if (!CollisionMatrix::IsLayer(c.entity().layer())) {
            Log::Warning("The entity \"" + c.entity().Path() + "\" is on layer " + std::to_string(c.entity().layer()) +
                         ", outside 0..31; its collider is treated as on layer 0.");
        }
        c._state.body = &body;
        FixtureSink sink(c, body, c._state.fixtureCount, mappedPoints, triangles, triangulationScratch);
        c.BuildShapes(sink);
        // New shapes on a resting body must still meet what they now overlap (a laser switched on beside a
        // player standing still): contacts between two sleeping bodies are never updated.
        if (c._state.fixtureCount > 0) body.SetAwake(true);
    }

    /// The collider's fixtures are the ones on its body that name it.
    static void DestroyFixtures(Collider2D& c) {
        b2Body* body = c._state.body;
        if (!body) return;
        for (b2Fixture* f = body->GetFixtureList(); f && c._state.fixtureCount > 0;) {
            b2Fixture* next = f->GetNext();
            if (ColliderOf(f) == &c) {
                body->DestroyFixture(f);
                --c._state.fixtureCount;
            }
            f = next;
        }
        c._state.fixtureCount = 0;
    }

    static void ApplyMass(Rigidbody2D& rb) {
        b2Body* body = rb._state.body;
        if (!body || body->GetType() != b2_dynamicBody) return;
        body->ResetMassData();
        if (rb.mass > 0) {
            b2MassData md;
            body->GetMassData(&md);
            const float ratio = md.mass > 0 ? rb.mass / md.mass : 1;
            md.I = md.mass > 0 ? md.I * ratio : md.I;
            md.mass = rb.mass;
            body->SetMassData(&md);
        }
    }

    void AttachToBody(Collider2D& c, Rigidbody2D& rb) {
        BuildFixtures(c, *rb._state.body);
        c._state.rigidbody = &rb;
        c._state.ownsBody = false;
        ApplyMass(rb);
    }

    void AttachStatic(Collider2D& c) {
        const Transform& t = c.transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(t.position().xy());
        def.angle = t.rotation() * kDegToRad;
        def.enabled = false;
        b2Body* body = world.CreateBody(&def);
        Wait(c);
        c._state.ownsBody = true;
        c._state.rigidbody = nullptr;
        c._state.syncedVersion = t.version();
        BuildFixtures(c, *body);
        staticColliders.push_back(&c);
    }

    /// Takes the collider's shapes (and its own static body) out of the world; ends are recorded, not raised.
    void Detach(Collider2D& c) {
        if (!c._state.body) return;
        if (c._state.ownsBody) {
            StopWaiting(c);
            world.DestroyBody(c._state.body);
            std::erase(staticColliders, &c);
            c._state.fixtureCount = 0;
        } else {
            DestroyFixtures(c);
            if (c._state.rigidbody) ApplyMass(*c._state.rigidbody);
        }
        c._state.body = nullptr;
        c._state.rigidbody = nullptr;
        c._state.ownsBody = false;
    }

    void Attach(Collider2D& c) {
        Rigidbody2D* rb = c.entity().GetComponentInParent<Rigidbody2D>();
        if (rb) {
            // A body not in the world yet takes its colliders when it is enabled.
            if (rb->_state.body) AttachToBody(c, *rb);
        } else {
            AttachStatic(c);
        }
    }

    // --- transforms ---

    static bool SameRotation(const b2Body& body, float degrees) {
        const b2Rot& q = body.GetTransform().q;
        const float r = degrees * kDegToRad;
        return std::fabs(q.c - std::cos(r)) < 1e-6f && std::fabs(q.s - std::sin(r)) < 1e-6f;
    }

    void PushTransform(b2Body& body, const Transform& t) {
        const Vec2 p = t.position().xy();
        const float deg = t.rotation();
        const b2Vec2 bp = body.GetPosition();
        if (bp.x == p.x && bp.y == p.y && SameRotation(body, deg)) return;
        body.SetTransform(ToB2(p), deg * kDegToRad);
        // Moved by the game, so it may touch something new: a sleeping pair would never notice.
        body.SetAwake(true);
    }

    void BeforeStep(float seconds) {
        RefreshLayers();
        contacts.DeferEnds(true);
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            Collider2D& c = *dirty[i];
            c._state.dirty = false;
            if (!c._state.body) continue;
            b2Body* body = c._state.body;
            DestroyFixtures(c);
            BuildFixtures(c, *body);
            if (c._state.rigidbody) ApplyMass(*c._state.rigidbody);
        }
        dirty.clear();
        contacts.DeferEnds(false);

        for (Rigidbody2D* rb : bodies) {
            auto& s = rb->_state;
            b2Body& body = *s.body;
            const Transform& t = rb->transform();
            if (t.version() != s.syncedVersion) {
                PushTransform(body, t);
                s.syncedVersion = t.version();
            }
            if (s.hasMoveTarget || s.hasMoveOffset) {
                if (!s.restoreVelocity) s.velocity = FromB2(body.GetLinearVelocity());
                s.restoreVelocity = true;
                const b2Vec2 from = body.GetPosition();
                b2Vec2 d = s.hasMoveTarget ? ToB2(s.moveTarget) - from : b2Vec2(0, 0);
                if (s.hasMoveOffset) d += ToB2(s.moveOffset);
                s.hasMoveTarget = s.hasMoveOffset = false;
                s.moveOffset = {};
                body.SetLinearVelocity((1.0f / seconds) * d);
                body.SetLinearDamping(0);  // drag must not fall short of the target
            }
            if (s.hasMoveRotation) {
                s.hasMoveRotation = false;
                if (!s.restoreAngular) s.angularVelocity = body.GetAngularVelocity();
                s.restoreAngular = true;
                float turn = std::remainder(s.moveRotation - body.GetAngle(), 2 * b2_pi);  // the short way round
                body.SetAngularVelocity(turn / seconds);
                body.SetAngularDamping(0);
            }
        }
        for (Collider2D* c : staticColliders) {
            const Transform& t = c->transform();
            if (t.version() == c->_state.syncedVersion) continue;
            PushTransform(*c->_state.body, t);
            c->_state.syncedVersion = t.version();
        }
    }

    void AfterStep() {
        for (Rigidbody2D* rb : bodies) {
            auto& s = rb->_state;
            b2Body& body = *s.body;
            if (s.restoreVelocity) {
                body.SetLinearVelocity(ToB2(s.velocity));
                body.SetLinearDamping(rb->linearDrag);
                s.restoreVelocity = false;
            }
            const bool turned = s.restoreAngular;
            if (s.restoreAngular) {
                body.SetAngularVelocity(s.angularVelocity);
                body.SetAngularDamping(rb->angularDrag);
                s.restoreAngular = false;
            }
            if (body.GetType() == b2_staticBody || !body.IsAwake()) continue;
            Transform& t = rb->transform();
            const b2Vec2 p = body.GetPosition();
            const Vec3 old = t.position();
            if (old.x != p.x || old.y != p.y) t.SetPosition({p.x, p.y, old.z});
            // A body that cannot turn (no contact turns it) and had no spin in this step kept the angle it was
            // given before the step, which is the transform's: most of the crowd and every bullet.
            const bool kept = body.IsFixedRotation() && !turned && body.GetAngularVelocity() == 0;
            if (!kept && !SameRotation(body, t.rotation())) t.SetRotation(body.GetAngle() * kRadToDeg);
            s.syncedVersion = t.version();
        }
    }
};

Physics2D::Physics2D() : _impl(std::make_unique<Impl>()) {
    if (g_current) Log::Warning("A second physics world was made; bodies now go to the newest one.");
    g_current = this;
}

Physics2D::~Physics2D() {
    if (Runtime::Exists()) Runtime::Current().RemoveSystem(*this);
    // Components that outlive the world must not point into it.
    for (b2Body* b = _impl->world.GetBodyList(); b; b = b->GetNext()) {
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) {
            rb->_state.body = nullptr;
            rb->_state.index = -1;
            rb->_state.waitingSlot = -1;
        }
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = ColliderOf(f);
            c->_state.body = nullptr;
            c->_state.rigidbody = nullptr;
            c->_state.ownsBody = false;
            c->_state.fixtureCount = 0;
            c->_state.waitingSlot = -1;
        }
    }
    _impl->contacts.ForgetSlots();
    _impl->world.SetContactListener(nullptr);
    if (g_current == this) g_current = nullptr;
}

Physics2D* Physics2D::Current() { return g_current; }

const CollisionMatrix& Physics2D::collisionMatrix() const { return _impl->matrix; }

void Physics2D::SetCollisionMatrix(const CollisionMatrix& matrix) {
    _impl->matrix = matrix;
    for (b2Body* b = _impl->world.GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

int Physics2D::bodyCount() const { return _impl->world.GetBodyCount(); }

std::uint64_t Physics2D::heapAllocations() { return Box2DHeap::heapAllocations(); }

std::size_t Physics2D::touchingPairCount() const { return _impl->contacts.touchingPairCount(); }

double Physics2D::librarySeconds() const { return std::chrono::duration<double>(_impl->librarySpent).count(); }

void Physics2D::OnPhysicsStep(float seconds) {
    Impl& m = *_impl;
    m.BeforeStep(seconds);
    m.EnterWaiting();
    const auto t0 = std::chrono::steady_clock::now();
    m.world.Step(seconds, velocityIterations, positionIterations);
    m.librarySpent += std::chrono::steady_clock::now() - t0;
    m.AfterStep();
    // Ends of shapes remade before the step come after the step's begins, so a contact that still holds is
    // counted twice for a moment instead of ending and beginning again.
    m.contacts.TakeDeferredEnds();
    m.contacts.Flush();
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, std::uint32_t layerMask,
                             bool includeTriggers) {
    if (results.empty() || radius < 0) return 0;
    _impl->EnterWaiting();
    CircleQuery q(_impl->queryStamp, center, radius, results, layerMask, includeTriggers);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    _impl->world.QueryAABB(&q, box);
    return q.count();
}

// --- bodies ---

void Physics2D::AddBody(Rigidbody2D& rb) {
    Impl& m = *_impl;
    auto& s = rb._state;
    if (s.body) return;
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(t.position().xy());
    def.angle = t.rotation() * kDegToRad;
    def.linearVelocity = ToB2(s.velocity);
    def.angularVelocity = s.angularVelocity;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.fixedRotation = rb.fixedRotation;
    def.bullet = rb.continuous;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    def.enabled = false;
    s.body = m.world.CreateBody(&def);
    m.Wait(rb);
    s.syncedVersion = t.version();
    s.hasMoveTarget = s.hasMoveRotation = s.hasMoveOffset = s.restoreVelocity = s.restoreAngular = false;
    s.moveOffset = {};
    s.index = static_cast<std::int32_t>(m.bodies.size());
    m.bodies.push_back(&rb);

    // Take the colliders that belong to this body: waiting ones, and any that were static on their own.
    m.scratchColliders.clear();
    rb.entity().GetComponentsInChildren<Collider2D>(m.scratchColliders);
    for (Collider2D* c : m.scratchColliders) {
        if (!c->isActiveAndEnabled() || c->_state.body == s.body) continue;
        if (c->entity().GetComponentInParent<Rigidbody2D>() != &rb) continue;
        m.Detach(*c);
        m.AttachToBody(*c, rb);
    }
    Impl::ApplyMass(rb);
    m.contacts.Flush();
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
    Impl& m = *_impl;
    auto& s = rb._state;
    if (!s.body) return;
    // Keep the body's own velocity (not a pending move's) for when it comes back.
    if (!s.restoreVelocity) s.velocity = FromB2(s.body->GetLinearVelocity());
    if (!s.restoreAngular) s.angularVelocity = s.body->GetAngularVelocity();
    s.restoreVelocity = s.restoreAngular = false;
    // The body goes with its shapes (each touching pair ends); the component keeps what makes it again.
    for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* c = ColliderOf(f);
        if (c->_state.dirty) {
            std::erase(m.dirty, c);
            c->_state.dirty = false;
        }
        c->_state.fixtureCount = 0;
        c->_state.body = nullptr;
        c->_state.rigidbody = nullptr;
    }
    m.StopWaiting(rb);
    m.world.DestroyBody(s.body);
    s.body = nullptr;
    // Swap-remove keeps the list dense; the order of bodies does not matter.
    const std::size_t i = static_cast<std::size_t>(s.index);
    m.bodies[i] = m.bodies.back();
    m.bodies[i]->_state.index = static_cast<std::int32_t>(i);
    m.bodies.pop_back();
    s.index = -1;
    m.contacts.Flush();
}

void Physics2D::AddCollider(Collider2D& c) {
    if (c._state.body) return;
    _impl->Attach(c);
    _impl->contacts.Flush();
}

void Physics2D::RemoveCollider(Collider2D& c) {
    if (c._state.dirty) {
        std::erase(_impl->dirty, &c);
        c._state.dirty = false;
    }
    _impl->Detach(c);
    _impl->contacts.Flush();
}

void Physics2D::ForgetCollider(Collider2D& c) {
    RemoveCollider(c);
    _impl->contacts.ReleaseSlot(c);
}

void Physics2D::MarkDirty(Collider2D& c) {
    if (c._state.dirty || !c._state.body) return;
    c._state.dirty = true;
    _impl->dirty.push_back(&c);
}

}  // namespace rs
