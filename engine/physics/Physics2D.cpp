#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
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
        // A long night leaves a few thousand drops lying; the lists grow only beyond that.
        resting.reserve(4096);
        rousing.reserve(256);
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
        RecountResting();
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
                WakeNear(*w.rigidbody->_state.body);
            } else if (w.staticCollider) {
                w.staticCollider->_state.body->SetEnabled(true);
                w.staticCollider->_state.waitingSlot = -1;
            }
        }
        waiting.clear();
    }

    // --- trigger bodies at rest, out of the broad phase ---

    /// A resting body and the proxies of its shapes in the resting tree.
    struct Resting {
        static constexpr int kMaxProxies = 4;
        Rigidbody2D* rigidbody = nullptr;
        std::int32_t proxies[kMaxProxies]{};
        std::int32_t proxyCount = 0;
    };
    std::vector<Resting> resting;
    /// The shapes of the resting bodies where they lie (user data: the fixture).
    b2DynamicTree restingTree;
    /// Resting shapes on each layer, and the layers that meet any of them.
    std::array<std::int32_t, CollisionMatrix::kLayerCount> restingOnLayer{};
    std::uint32_t restingMeets = 0;
    /// Counts the steps, so a body woken in this one does not go back to rest before the library saw it.
    std::uint32_t steps = 1;
    std::vector<Rigidbody2D*> rousing;
    int seekLayer = 0;

    static std::uint32_t LayerBits(const b2Body& body) {
        std::uint32_t bits = 0;
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) bits |= 1u << LayerOf(*f);
        return bits;
    }

    void CountRestingLayer(int layer, int change) {
        const bool was = restingOnLayer[static_cast<std::size_t>(layer)] > 0;
        restingOnLayer[static_cast<std::size_t>(layer)] += change;
        if (was != (restingOnLayer[static_cast<std::size_t>(layer)] > 0)) RefreshRestingMeets();
    }

    void RefreshRestingMeets() {
        restingMeets = 0;
        for (int l = 0; l < CollisionMatrix::kLayerCount; ++l) {
            if (restingOnLayer[static_cast<std::size_t>(l)] > 0) restingMeets |= matrix.Mask(l);
        }
    }

    /// Asleep in the library, only triggers, touching nothing and not about to move: nothing but another body
    /// moving over it can start a contact, which the resting tree finds instead of the broad phase.
    bool MayRest(const Rigidbody2D& rb, const b2Body& body) const {
        const auto& s = rb._state;
        if (body.GetType() != b2_dynamicBody || body.IsAwake() || !body.IsEnabled()) return false;
        if (s.wokenInStep == steps || s.waitingSlot >= 0 || s.hasMoveTarget || s.hasMoveOffset || s.hasMoveRotation)
            return false;
        if (body.GetContactList() || body.GetJointList() || !body.GetFixtureList()) return false;
        int children = 0;
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            if (!f->IsSensor()) return false;
            children += f->GetShape()->GetChildCount();
        }
        return children <= Resting::kMaxProxies;
    }

    void PutToRest(Rigidbody2D& rb) {
        auto& s = rb._state;
        b2Body& body = *s.body;
        Resting r{.rigidbody = &rb};
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, body.GetTransform(), child);
                r.proxies[r.proxyCount++] = restingTree.CreateProxy(box, f);
            }
            CountRestingLayer(LayerOf(*f), 1);
        }
        body.SetEnabled(false);  // out of the broad phase; it has no contacts to end
        const std::size_t i = static_cast<std::size_t>(s.index);
        bodies[i] = bodies.back();
        bodies[i]->_state.index = static_cast<std::int32_t>(i);
        bodies.pop_back();
        s.index = -1;
        s.restingSlot = static_cast<std::int32_t>(resting.size());
        resting.push_back(r);
    }

    /// Takes the body off the resting list (its library body stays switched off).
    void ForgetResting(Rigidbody2D& rb) {
        auto& s = rb._state;
        const std::size_t slot = static_cast<std::size_t>(s.restingSlot);
        const Resting& r = resting[slot];
        for (int i = 0; i < r.proxyCount; ++i) restingTree.DestroyProxy(r.proxies[i]);
        for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) CountRestingLayer(LayerOf(*f), -1);
        resting[slot] = resting.back();
        resting[slot].rigidbody->_state.restingSlot = static_cast<std::int32_t>(slot);
        resting.pop_back();
        s.restingSlot = -1;
    }

    /// Back into the broad phase and the list of bodies synced each step, still asleep: the library finds its
    /// contacts at the start of the next step.
    void Wake(Rigidbody2D& rb) {
        auto& s = rb._state;
        if (s.restingSlot < 0) return;
        ForgetResting(rb);
        s.body->SetEnabled(true);
        s.wokenInStep = steps;
        s.index = static_cast<std::int32_t>(bodies.size());
        bodies.push_back(&rb);
    }

    /// The resting tree's answer for one shape of a moving body: the resting bodies whose layers meet it.
    bool QueryCallback(std::int32_t proxy) {
        auto* f = static_cast<b2Fixture*>(restingTree.GetUserData(proxy));
        if (!matrix.Collides(seekLayer, LayerOf(*f))) return true;
        auto* rb = reinterpret_cast<Rigidbody2D*>(f->GetBody()->GetUserData().pointer);
        if (rb->_state.restingSlot >= 0) rousing.push_back(rb);
        return true;
    }

    /// Wakes the resting bodies that the shapes of `body` (awake, where it is now) may begin to touch in the next
    /// step. The shapes' boxes in the broad phase hold the shapes, so a touch cannot begin unseen.
    void WakeNear(b2Body& body) {
        if (resting.empty() || body.GetType() == b2_staticBody || !body.IsAwake() || !body.IsEnabled()) return;
        auto* owner = reinterpret_cast<Rigidbody2D*>(body.GetUserData().pointer);
        if (owner && (owner->_state.layerBits & restingMeets) == 0) return;
        rousing.clear();
        for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            seekLayer = LayerOf(*f);
            if (((restingMeets >> seekLayer) & 1u) == 0) continue;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                restingTree.Query(this, f->GetAABB(child));
            }
        }
        for (Rigidbody2D* rb : rousing) Wake(*rb);
        rousing.clear();
    }

    /// After any entity changed its layer: the resting shapes counted again on their layers.
    void RecountResting() {
        restingOnLayer.fill(0);
        for (const Resting& r : resting) {
            for (const b2Fixture* f = r.rigidbody->_state.body->GetFixtureList(); f; f = f->GetNext()) {
                ++restingOnLayer[static_cast<std::size_t>(LayerOf(*f))];
            }
        }
        RefreshRestingMeets();
        for (Rigidbody2D* rb : bodies) rb->_state.layerBits = LayerBits(*rb->_state.body);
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
        rb._state.layerBits = LayerBits(*rb._state.body);
        WakeNear(*rb._state.body);  // a shape made on a body already in the broad phase meets what lies there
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
            if (c._state.rigidbody) Wake(*c._state.rigidbody);
            DestroyFixtures(c);
            if (Rigidbody2D* rb = c._state.rigidbody) {
                ApplyMass(*rb);
                if (rb->_state.body) rb->_state.layerBits = LayerBits(*rb->_state.body);
            }
        }
        c._state.body = nullptr;
        c._state.rigidbody = nullptr;
        c._state.ownsBody = false;
    }

    void Attach(Collider2D& c) {
        Rigidbody2D* rb = c.entity().GetComponentInParent<Rigidbody2D>();
        if (rb) {
            // A body not in the world yet takes its colliders when it is enabled.
            if (rb->_state.body) {
                Wake(*rb);
                AttachToBody(c, *rb);
            }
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

    /// Returns whether the body moved.
    static bool PushTransform(b2Body& body, const Transform& t) {
        const Vec2 p = t.position().xy();
        const float deg = t.rotation();
        const b2Vec2 bp = body.GetPosition();
        if (bp.x == p.x && bp.y == p.y && SameRotation(body, deg)) return false;
        body.SetTransform(ToB2(p), deg * kDegToRad);
        // Moved by the game, so it may touch something new: a sleeping pair would never notice.
        body.SetAwake(true);
        return true;
    }

    void BeforeStep(float seconds) {
        RefreshLayers();
        contacts.DeferEnds(true);
        for (std::size_t i = 0; i < dirty.size(); ++i) {
            Collider2D& c = *dirty[i];
            c._state.dirty = false;
            if (!c._state.body) continue;
            if (c._state.rigidbody) Wake(*c._state.rigidbody);
            b2Body* body = c._state.body;
            DestroyFixtures(c);
            BuildFixtures(c, *body);
            if (Rigidbody2D* rb = c._state.rigidbody) {
                ApplyMass(*rb);
                rb->_state.layerBits = LayerBits(*body);
                WakeNear(*body);
            }
        }
        dirty.clear();
        contacts.DeferEnds(false);

        // A resting body moved by the game goes back among the others, which push it to the library below.
        for (std::size_t i = resting.size(); i-- > 0;) {
            Rigidbody2D& rb = *resting[i].rigidbody;
            if (rb.transform().version() != rb._state.syncedVersion) Wake(rb);
        }
        // By index: a body moved here wakes resting ones, which join the list.
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody2D* rb = bodies[i];
            auto& s = rb->_state;
            b2Body& body = *s.body;
            const Transform& t = rb->transform();
            if (t.version() != s.syncedVersion) {
                s.syncedVersion = t.version();
                if (PushTransform(body, t)) WakeNear(body);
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
        // By index: a body that goes to rest leaves the list (the last one takes its place), and resting ones
        // woken by a body that moved join it.
        for (std::size_t i = 0; i < bodies.size();) {
            Rigidbody2D* rb = bodies[i];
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
            if (body.GetType() == b2_staticBody) {
                ++i;
                continue;
            }
            if (!body.IsAwake()) {
                if (MayRest(*rb, body)) {
                    PutToRest(*rb);
                } else {
                    ++i;
                }
                continue;
            }
            ++i;
            Transform& t = rb->transform();
            const b2Vec2 p = body.GetPosition();
            const Vec3 old = t.position();
            if (old.x != p.x || old.y != p.y) t.SetPosition({p.x, p.y, old.z});
            // A body that cannot turn (no contact turns it) and had no spin in this step kept the angle it was
            // given before the step, which is the transform's: most of the crowd and every bullet.
            const bool kept = body.IsFixedRotation() && !turned && body.GetAngularVelocity() == 0;
            if (!kept && !SameRotation(body, t.rotation())) t.SetRotation(body.GetAngle() * kRadToDeg);
            s.syncedVersion = t.version();
            WakeNear(body);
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
            rb->_state.restingSlot = -1;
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
    _impl->RefreshRestingMeets();
    for (b2Body* b = _impl->world.GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

int Physics2D::bodyCount() const { return _impl->world.GetBodyCount(); }

std::uint64_t Physics2D::heapAllocations() { return Box2DHeap::heapAllocations(); }

std::size_t Physics2D::touchingPairCount() const { return _impl->contacts.touchingPairCount(); }

int Physics2D::restingBodyCount() const { return static_cast<int>(_impl->resting.size()); }

double Physics2D::librarySeconds() const { return std::chrono::duration<double>(_impl->librarySpent).count(); }

void Physics2D::OnPhysicsStep(float seconds) {
    Impl& m = *_impl;
    ++m.steps;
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
    // Resting bodies lie in a tree of their own.
    if (q.count() < static_cast<int>(results.size()) && !_impl->resting.empty()) {
        struct Resting {
            b2DynamicTree& tree;
            CircleQuery& q;
            bool QueryCallback(std::int32_t proxy) {
                return q.ReportFixture(static_cast<b2Fixture*>(tree.GetUserData(proxy)));
            }
        } resting{_impl->restingTree, q};
        _impl->restingTree.Query(&resting, box);
    }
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
    s.layerBits = Impl::LayerBits(*s.body);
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
    if (s.restingSlot >= 0) m.ForgetResting(rb);
    m.world.DestroyBody(s.body);
    s.body = nullptr;
    // Swap-remove keeps the list dense; the order of bodies does not matter.
    if (s.index >= 0) {
        const std::size_t i = static_cast<std::size_t>(s.index);
        m.bodies[i] = m.bodies.back();
        m.bodies[i]->_state.index = static_cast<std::int32_t>(i);
        m.bodies.pop_back();
        s.index = -1;
    }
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

void Physics2D::Rouse(Rigidbody2D& rb) { _impl->Wake(rb); }

void Physics2D::MarkDirty(Collider2D& c) {
    if (c._state.dirty || !c._state.body) return;
    c._state.dirty = true;
    _impl->dirty.push_back(&c);
}

}  // namespace rs
