#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/PolygonDecomposer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeSink.h"

// The physics library takes its heap memory through these two hooks (its own versions call malloc and free);
// the program's definitions take their place, so that every allocation it makes is counted.
namespace {
std::atomic<std::uint64_t> g_box2dAllocations{0};
}  // namespace

void* b2Alloc_Default(int32 size) {
    g_box2dAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(static_cast<std::size_t>(size));
}

void b2Free_Default(void* mem) { std::free(mem); }

namespace rs {
namespace {
Physics2D* g_current = nullptr;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

int LayerOf(const Collider2D& c) {
    const int layer = c.entity().layer();
    return CollisionMatrix::IsLayer(layer) ? layer : 0;
}

// Box2D's own filtering is replaced by the collision matrix, so a fixture's group index is free to carry its
// collider's layer: pair checks and the crowd index read it without leaving the fixture. It is kept up to date
// by Physics2D::Impl::RefreshLayers.
int LayerOf(const b2Fixture& f) { return f.GetFilterData().groupIndex; }

/// Makes the fixtures of one collider on one body. Points arrive in the collider entity's space.
class FixtureSink final : public ShapeSink {
public:
    FixtureSink(Collider2D& c, b2Body& body, std::vector<b2Fixture*>& fixtures, std::vector<Vec2>& mapped,
                std::vector<PolygonDecomposer::Triangle>& triangles, std::vector<int>& scratch)
        : _c(c), _body(body), _fixtures(fixtures), _mapped(mapped), _triangles(triangles), _scratch(scratch) {
        const Vec3 s = c.transform().lossyScale();
        _radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
        _def.density = c.density;
        _def.friction = c.friction;
        _def.restitution = c.bounciness;
        _def.isSensor = c.isTrigger;
        _def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        _def.filter.groupIndex = static_cast<int16>(LayerOf(c));
    }

    void Circle(Vec2 center, float radius) override {
        b2CircleShape shape;
        shape.m_p = ToBody(center);
        shape.m_radius = std::max(radius * _radiusScale, b2_linearSlop);
        Add(shape);
    }

    void Polygon(std::span<const Vec2> points) override {
        if (points.size() < 3) return;
        _mapped.clear();
        for (Vec2 p : points) _mapped.push_back(FromB2(ToBody(p)));
        if (_mapped.size() <= b2_maxPolygonVertices && PolygonDecomposer::IsConvex(_mapped)) {
            AddConvex(_mapped);
            return;
        }
        _triangles.clear();
        if (!PolygonDecomposer::Triangulate(_mapped, _triangles, _scratch)) {
            Log::Warning("A polygon path of the collider on \"" + _c.entity().Path() +
                         "\" crosses itself or is degenerate; only part of it collides.");
        }
        for (const auto& t : _triangles) AddConvex(t);
    }

    void Edge(Vec2 a, Vec2 b) override {
        const b2Vec2 pa = ToBody(a), pb = ToBody(b);
        if (b2DistanceSquared(pa, pb) < b2_linearSlop * b2_linearSlop) return;
        b2EdgeShape shape;
        shape.SetTwoSided(pa, pb);
        Add(shape);
    }

private:
    b2Vec2 ToBody(Vec2 local) const {
        const Vec3 world = _c.transform().TransformPoint(Vec3(local + _c.offset));
        return b2MulT(_body.GetTransform(), b2Vec2(world.x, world.y));
    }

    void AddConvex(std::span<const Vec2> points) {
        // Box2D rejects pieces thinner than its tolerance; such slivers add nothing to the shape.
        const float area2 = std::fabs(PolygonDecomposer::SignedArea2(points));
        float longest = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            longest = std::max(longest, Vec2::Distance(points[i], points[(i + 1) % points.size()]));
        }
        if (longest <= 0 || area2 / longest < 2 * b2_linearSlop) return;
        b2Vec2 v[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < points.size(); ++i) v[i] = ToB2(points[i]);
        b2PolygonShape shape;
        shape.Set(v, static_cast<int32>(points.size()));
        Add(shape);
    }

    void Add(const b2Shape& shape) {
        _def.shape = &shape;
        _fixtures.push_back(_body.CreateFixture(&_def));
    }

    Collider2D& _c;
    b2Body& _body;
    std::vector<b2Fixture*>& _fixtures;
    std::vector<Vec2>& _mapped;
    std::vector<PolygonDecomposer::Triangle>& _triangles;
    std::vector<int>& _scratch;
    b2FixtureDef _def;
    float _radiusScale = 1;
};
}  // namespace

struct Physics2D::Impl final : public b2ContactListener, public b2ContactFilter {
    struct Event {
        std::uint32_t slotA, genA, slotB, genB;
        bool begin;
        bool trigger;
        std::uint8_t pointCount;
        b2Vec2 normal;  ///< from A to B
        b2Vec2 points[2];
        float separations[2];
        b2Vec2 velocityA, velocityB;
    };
    struct Slot {
        Collider2D* collider;
        std::uint32_t generation;
    };

    b2World world{b2Vec2(0, 0)};
    CollisionMatrix matrix;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> staticColliders;
    std::vector<Collider2D*> dirty;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Event> events;
    std::vector<Event> deferredEnds;
    PairTable pairs;
    bool deferEnds = false;
    bool flushing = false;
    std::uint32_t queryStamp = 0;
    std::vector<Collider2D*> scratchColliders;
    std::vector<Vec2> mappedPoints;
    std::vector<PolygonDecomposer::Triangle> triangles;
    std::vector<int> triangulationScratch;

    Impl() {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        events.reserve(1024);
    }

    // --- Box2D callbacks: only record, never call game code from inside the step ---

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

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    void Record(b2Contact* contact, bool begin) {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        const Collider2D* a = ColliderOf(fa);
        const Collider2D* b = ColliderOf(fb);
        Event e{};
        e.slotA = a->_state.slot;
        e.genA = a->_state.generation;
        e.slotB = b->_state.slot;
        e.genB = b->_state.generation;
        e.begin = begin;
        e.trigger = fa->IsSensor() || fb->IsSensor();
        if (begin && !e.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.pointCount = static_cast<std::uint8_t>(contact->GetManifold()->pointCount);
            e.normal = wm.normal;
            for (int i = 0; i < e.pointCount; ++i) {
                e.points[i] = wm.points[i];
                e.separations[i] = wm.separations[i];
            }
            e.velocityA = fa->GetBody()->GetLinearVelocity();
            e.velocityB = fb->GetBody()->GetLinearVelocity();
        }
        if (!begin && deferEnds) {
            deferredEnds.push_back(e);
        } else {
            events.push_back(e);
        }
    }

    // --- colliders ---

    Collider2D* Resolve(std::uint32_t slot, std::uint32_t generation) const {
        if (generation == 0 || slot >= slots.size() || slots[slot].generation != generation) return nullptr;
        return slots[slot].collider;
    }

    void EnsureSlot(Collider2D& c) {
        if (c._state.generation != 0) return;
        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(slots.size());
            slots.push_back({nullptr, 0});
        }
        Slot& s = slots[slot];
        s.collider = &c;
        if (++s.generation == 0) s.generation = 1;
        c._state.slot = slot;
        c._state.generation = s.generation;
    }

    void ReleaseSlot(Collider2D& c) {
        if (c._state.generation == 0) return;
        Slot& s = slots[c._state.slot];
        s.collider = nullptr;
        if (++s.generation == 0) s.generation = 1;
        freeSlots.push_back(c._state.slot);
        c._state.generation = 0;
    }

    void BuildFixtures(Collider2D& c, b2Body& body) {
        ++shapeChanges;
        EnsureSlot(c);
        if (!CollisionMatrix::IsLayer(c.entity().layer())) {
            Log::Warning("The entity \"" + c.entity().Path() + "\" is on layer " + std::to_string(c.entity().layer()) +
                         ", outside 0..31; its collider is treated as on layer 0.");
        }
        c._state.body = &body;
        FixtureSink sink(c, body, c._state.fixtures, mappedPoints, triangles, triangulationScratch);
        c.BuildShapes(sink);
        // New shapes on a resting body must still meet what they now overlap (a laser switched on beside a
        // player standing still): contacts between two sleeping bodies are never updated.
        if (!c._state.fixtures.empty()) body.SetAwake(true);
    }

    void DestroyFixtures(Collider2D& c) {
        b2Body* body = c._state.body;
        if (!body) return;
        ++shapeChanges;
        for (b2Fixture* f : c._state.fixtures) body->DestroyFixture(f);
        c._state.fixtures.clear();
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
        b2Body* body = world.CreateBody(&def);
        c._state.ownsBody = true;
        c._state.rigidbody = nullptr;
        c._state.syncedVersion = t.version();
        BuildFixtures(c, *body);
        staticColliders.push_back(&c);
    }

    /// Takes the collider's shapes (and its own static body) out of the world; ends are recorded, not raised.
    void Detach(Collider2D& c) {
        if (!c._state.body) return;
        ++shapeChanges;
        if (c._state.ownsBody) {
            world.DestroyBody(c._state.body);
            std::erase(staticColliders, &c);
            c._state.fixtures.clear();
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

    // --- contacts ---

    void Flush() {
        if (flushing) return;  // a callback removed something; the running flush reaches its ends
        flushing = true;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const Event e = events[i];
            Process(e);
        }
        events.clear();
        flushing = false;
    }

    void Process(const Event& e) {
        const std::uint64_t key = PairTable::Key(e.slotA, e.slotB);
        Collider2D* a = Resolve(e.slotA, e.genA);
        Collider2D* b = Resolve(e.slotB, e.genB);
        if (e.begin) {
            // A callback earlier in this flush may have taken one of them out of the world.
            if (!a || !b || !a->isInWorld() || !b->isInWorld()) return;
            if (pairs.Increment(key) != 1) return;
        } else {
            if (pairs.Decrement(key) != 0) return;
            if (!a || !b) return;
        }
        if (e.trigger) {
            const std::uint16_t bit = e.begin ? kCallbackTriggerEnter : kCallbackTriggerExit;
            RaiseTrigger(*a, *b, bit);
            RaiseTrigger(*b, *a, bit);
        } else {
            const std::uint16_t bit = e.begin ? kCallbackCollisionEnter : kCallbackCollisionExit;
            Collision2D k;
            Fill(k, *a, *b, e, true);
            RaiseCollision(*a, k, bit);
            Fill(k, *b, *a, e, false);
            RaiseCollision(*b, k, bit);
        }
    }

    static void Fill(Collision2D& k, Collider2D& self, Collider2D& other, const Event& e, bool selfIsA) {
        k.collider = &self;
        k.rigidbody = self._state.rigidbody;
        k.otherCollider = &other;
        k.otherEntity = &other.entity();
        k.otherRigidbody = other._state.rigidbody;
        k.contactCount = e.begin ? e.pointCount : 0;
        const b2Vec2 n = selfIsA ? -e.normal : e.normal;
        for (int i = 0; i < k.contactCount; ++i) {
            k.contacts[i].point = FromB2(e.points[i]);
            k.contacts[i].normal = FromB2(n);
            k.contacts[i].separation = e.separations[i];
        }
        const b2Vec2 rel = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        k.relativeVelocity = e.begin ? FromB2(rel) : Vec2{};
    }

    template <class F>
    static void ForEachReceiver(Collider2D& self, std::uint16_t bit, F&& call) {
        Entity& e = self.entity();
        auto visit = [&](Entity& target) {
            const auto& comps = target.components();
            for (std::size_t i = 0; i < comps.size(); ++i) {
                Component& c = *comps[i];
                if (ComponentCallbacks::Wants(c, bit)) call(c);
            }
        };
        visit(e);
        Rigidbody2D* rb = self._state.rigidbody;
        if (rb && &rb->entity() != &e) visit(rb->entity());
    }

    static void RaiseTrigger(Collider2D& self, Collider2D& other, std::uint16_t bit) {
        ForEachReceiver(self, bit, [&](Component& c) {
            if (bit == kCallbackTriggerEnter) {
                ComponentCallbacks::TriggerEnter(c, other);
            } else {
                ComponentCallbacks::TriggerExit(c, other);
            }
        });
    }

    static void RaiseCollision(Collider2D& self, const Collision2D& k, std::uint16_t bit) {
        ForEachReceiver(self, bit, [&](Component& c) {
            if (bit == kCallbackCollisionEnter) {
                ComponentCallbacks::CollisionEnter(c, k);
            } else {
                ComponentCallbacks::CollisionExit(c, k);
            }
        });
    }

    // --- circle look-ups ---

    /// One circle look-up: tests shapes Box2D's way and collects their colliders, each once.
    struct CircleQuery final : b2QueryCallback {
        CircleQuery(Impl& m, Vec2 center, float radius, std::span<Collider2D*> results, std::uint32_t layerMask,
                    bool includeTriggers)
            : out(results), mask(layerMask), triggers(includeTriggers) {
            if (++m.queryStamp == 0) m.queryStamp = 1;
            stamp = m.queryStamp;
            circle.m_p = ToB2(center);
            circle.m_radius = radius;
        }
        b2CircleShape circle;
        std::span<Collider2D*> out;
        std::uint32_t mask;
        std::uint32_t stamp = 0;
        bool triggers;
        int count = 0;

        bool ReportFixture(b2Fixture* f) override {
            if (!triggers && f->IsSensor()) return true;
            // The shape first: most candidates of a crowd only come near, and are left without reaching into
            // their collider and entity.
            const b2Shape* shape = f->GetShape();
            const b2Transform& xf = f->GetBody()->GetTransform();
            if (shape->GetType() == b2Shape::e_circle) {
                const auto& other = *static_cast<const b2CircleShape*>(shape);
                return CirclesOverlap(b2Mul(xf, other.m_p), other.m_radius) ? Add(ColliderOf(f)) : true;
            }
            b2Transform identity;
            identity.SetIdentity();
            for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                if (b2TestOverlap(&circle, 0, shape, child, identity, xf)) return Add(ColliderOf(f));
            }
            return true;
        }
        /// Records the collider; false once the results are full.
        bool Add(Collider2D* c) {
            if (c->_state.queryStamp == stamp) return true;  // met through another of its shapes
            if (((mask >> LayerOf(*c)) & 1u) == 0) return true;
            c->_state.queryStamp = stamp;
            out[static_cast<std::size_t>(count++)] = c;
            return static_cast<std::size_t>(count) < out.size();
        }
        // The answer Box2D's own overlap test comes to for two circles (`centre` in world space), step by step
        // and with the same rounding, so crowds flock exactly as before, without its general distance search:
        // most of the shapes a crowd's neighbour look-ups meet are circles.
        bool CirclesOverlap(b2Vec2 centre, float radius) const {
            float distance = b2Distance(circle.m_p, centre);
            distance = distance < b2_epsilon ? 0.0f : b2Max(0.0f, distance - circle.m_radius - radius);
            return distance < 10.0f * b2_epsilon;
        }
    };

    // The crowd index: every shape of the world in a grid of cells hashed into buckets, made again on the first
    // unordered look-up after anything moved or changed, so that a thousand look-ups in a row read compact
    // entries instead of walking Box2D's tree.
    struct IndexEntry {
        b2AABB box;  ///< the shape's box, widened by kIndexMargin
        b2Vec2 centre;  ///< circles: the world centre, as the overlap test places it
        float radius;  ///< circles: the radius; -1 for other shapes
        bool sensor;
        int32 child;
        b2Fixture* fixture;
    };
    static constexpr float kCellSize = 1.0f;
    /// Shapes are filed under the cell of their box's centre; bigger ones than this half size (walls) are
    /// tested by every look-up.
    static constexpr float kMaxHalfSize = 1.0f;
    static constexpr float kIndexMargin = 0.01f;  ///< more than the overlap test's tolerance
    std::uint64_t shapeChanges = 1;  ///< counts what moves or changes shapes in the world
    std::uint64_t indexedAt = 0;
    /// The layers whose shapes the index holds: those of the look-up that made it. A look-up within them
    /// reuses it; one that needs other layers makes it again with its own.
    std::uint32_t indexedLayers = 0;
    float largestHalfSize = 0;  ///< of the shapes filed under cells: how far a look-up searches around itself
    std::vector<IndexEntry> indexEntries;
    std::vector<std::uint32_t> largeEntries;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> placements;  ///< (bucket, entry)
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;  ///< the cell of each placement
    std::uint32_t bucketMask = 0;  ///< bucket count - 1: a power of two, about twice the shapes filed
    std::vector<std::uint32_t> bucketStart;  ///< bucket count + 1 offsets into bucketItems
    std::vector<std::uint32_t> bucketFill;
    std::vector<std::uint32_t> bucketItems;

    static std::int32_t Cell(float v) {
        if (!(v >= -1e6f)) v = -1e6f;  // also a position that is not a number
        if (v > 1e6f) v = 1e6f;
        return static_cast<std::int32_t>(std::floor(v / kCellSize));
    }
    std::uint32_t Bucket(std::int32_t x, std::int32_t y) const {
        return (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u) & bucketMask;
    }

    void BuildIndex(std::uint32_t layerMask) {
        RefreshLayers();
        indexEntries.clear();
        largeEntries.clear();
        placements.clear();
        cells.clear();
        largestHalfSize = 0;
        const b2Vec2 margin(kIndexMargin, kIndexMargin);
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (!b->IsEnabled()) continue;
            const b2Transform& xf = b->GetTransform();
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                // Shapes on other layers stay out: a long battle leaves thousands of drops that no crowd
                // look-up wants.
                if (((layerMask >> LayerOf(*f)) & 1u) == 0) continue;
                const b2Shape* shape = f->GetShape();
                for (int32 child = 0; child < shape->GetChildCount(); ++child) {
                    IndexEntry e{};
                    e.fixture = f;
                    e.child = child;
                    e.radius = -1;
                    e.sensor = f->IsSensor();
                    if (shape->GetType() == b2Shape::e_circle) {
                        const auto& c = *static_cast<const b2CircleShape*>(shape);
                        e.centre = b2Mul(xf, c.m_p);
                        e.radius = c.m_radius;
                        e.box.lowerBound = e.centre - b2Vec2(c.m_radius, c.m_radius);
                        e.box.upperBound = e.centre + b2Vec2(c.m_radius, c.m_radius);
                    } else {
                        shape->ComputeAABB(&e.box, xf, child);
                    }
                    e.box.lowerBound -= margin;
                    e.box.upperBound += margin;
                    const auto index = static_cast<std::uint32_t>(indexEntries.size());
                    indexEntries.push_back(e);
                    const b2Vec2 half = 0.5f * (e.box.upperBound - e.box.lowerBound);
                    const float halfSize = b2Max(half.x, half.y);
                    if (!(halfSize <= kMaxHalfSize)) {
                        largeEntries.push_back(index);
                        continue;
                    }
                    largestHalfSize = b2Max(largestHalfSize, halfSize);
                    const b2Vec2 mid = e.box.GetCenter();
                    placements.emplace_back(0, index);
                    cells.emplace_back(Cell(mid.x), Cell(mid.y));
                }
            }
        }
        std::uint32_t buckets = 64;
        while (buckets < 2 * placements.size()) buckets *= 2;
        bucketMask = buckets - 1;
        for (std::size_t i = 0; i < placements.size(); ++i) {
            placements[i].first = Bucket(cells[i].first, cells[i].second);
        }
        bucketStart.assign(buckets + 1, 0);
        for (const auto& [bucket, index] : placements) ++bucketStart[bucket + 1];
        for (std::uint32_t i = 0; i < buckets; ++i) bucketStart[i + 1] += bucketStart[i];
        bucketFill.assign(bucketStart.begin(), bucketStart.end() - 1);
        bucketItems.resize(placements.size());
        for (const auto& [bucket, index] : placements) bucketItems[bucketFill[bucket]++] = index;
        indexedAt = shapeChanges;
        indexedLayers = layerMask;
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
        ++shapeChanges;
        // Moved by the game, so it may touch something new: a sleeping pair would never notice.
        body.SetAwake(true);
    }

    void BeforeStep(float seconds) {
        RefreshLayers();
        deferEnds = true;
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
        deferEnds = false;

        for (Rigidbody2D* rb : bodies) {
            auto& s = rb->_state;
            b2Body& body = *s.body;
            const Transform& t = rb->transform();
            if (t.version() != s.syncedVersion) {
                PushTransform(body, t);
                s.syncedVersion = t.version();
            }
            if (s.hasMoveTarget) {
                s.hasMoveTarget = false;
                if (!s.restoreVelocity) s.velocity = FromB2(body.GetLinearVelocity());
                s.restoreVelocity = true;
                const b2Vec2 d = ToB2(s.moveTarget) - body.GetPosition();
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
            const float deg = body.GetAngle() * kRadToDeg;
            if (!SameRotation(body, t.rotation())) t.SetRotation(deg);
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
            rb->_state.parked = nullptr;
            rb->_state.index = -1;
        }
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = ColliderOf(f);
            c->_state.body = nullptr;
            c->_state.rigidbody = nullptr;
            c->_state.ownsBody = false;
            c->_state.fixtures.clear();
        }
    }
    for (auto& s : _impl->slots) {
        if (s.collider) s.collider->_state.generation = 0;
    }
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

std::uint64_t Physics2D::heapAllocations() { return g_box2dAllocations.load(std::memory_order_relaxed); }

int Physics2D::bodiesInWorld() const {
    return static_cast<int>(_impl->bodies.size() + _impl->staticColliders.size());
}

std::size_t Physics2D::touchingPairCount() const { return _impl->pairs.size(); }

void Physics2D::OnPhysicsStep(float seconds) {
    Impl& m = *_impl;
    m.BeforeStep(seconds);
    m.world.Step(seconds, velocityIterations, positionIterations);
    ++m.shapeChanges;
    m.AfterStep();
    // Ends of shapes remade before the step come after the step's begins, so a contact that still holds is
    // counted twice for a moment instead of ending and beginning again.
    m.events.insert(m.events.end(), m.deferredEnds.begin(), m.deferredEnds.end());
    m.deferredEnds.clear();
    m.Flush();
}

int Physics2D::OverlapCircle(Vec2 center, float radius, std::span<Collider2D*> results, std::uint32_t layerMask,
                             bool includeTriggers) {
    if (results.empty() || radius < 0) return 0;
    Impl::CircleQuery q(*_impl, center, radius, results, layerMask, includeTriggers);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    _impl->world.QueryAABB(&q, box);
    return q.count;
}

int Physics2D::OverlapCircleUnordered(Vec2 center, float radius, std::span<Collider2D*> results,
                                      std::uint32_t layerMask, bool includeTriggers) {
    if (results.empty() || radius < 0) return 0;
    Impl& m = *_impl;
    if (m.indexedAt != m.shapeChanges || (m.indexedLayers & layerMask) != layerMask) m.BuildIndex(layerMask);
    Impl::CircleQuery q(m, center, radius, results, layerMask, includeTriggers);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    auto visit = [&](std::uint32_t index) {
        const Impl::IndexEntry& e = m.indexEntries[index];
        if (!b2TestOverlap(e.box, box) || (e.sensor && !q.triggers)) return true;
        bool overlaps;
        if (e.radius >= 0) {
            overlaps = q.CirclesOverlap(e.centre, e.radius);
        } else {
            b2Transform identity;
            identity.SetIdentity();
            const b2Fixture& f = *e.fixture;
            overlaps = b2TestOverlap(&q.circle, 0, f.GetShape(), e.child, identity, f.GetBody()->GetTransform());
        }
        return !overlaps || q.Add(ColliderOf(e.fixture));
    };
    // When the results fill up, which colliders they hold depends on the order of the search: give the
    // ordered search's.
    auto full = [&] { return OverlapCircle(center, radius, results, layerMask, includeTriggers); };
    const float reach = m.largestHalfSize;
    const std::int32_t x0 = Impl::Cell(box.lowerBound.x - reach), x1 = Impl::Cell(box.upperBound.x + reach);
    const std::int32_t y0 = Impl::Cell(box.lowerBound.y - reach), y1 = Impl::Cell(box.upperBound.y + reach);
    // A wide circle (or one that is not a number) is better served by the tree.
    constexpr std::int64_t kMaxCells = 256;
    const bool finite = std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(radius);
    if (!finite || static_cast<std::int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells) return full();
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            const std::uint32_t b = m.Bucket(x, y);
            for (std::uint32_t i = m.bucketStart[b]; i < m.bucketStart[b + 1]; ++i) {
                if (!visit(m.bucketItems[i])) return full();
            }
        }
    }
    for (std::uint32_t index : m.largeEntries) {
        if (!visit(index)) return full();
    }
    return q.count;
}

void Physics2D::NoteShapesMoved() { ++_impl->shapeChanges; }

// --- bodies ---

void Physics2D::AddBody(Rigidbody2D& rb) {
    Impl& m = *_impl;
    auto& s = rb._state;
    if (s.body) return;
    const Transform& t = rb.transform();
    if (s.parked && s.parked->GetWorld() != &m.world) {
        // Kept by another world that still exists (a second world was made meanwhile): it stays there.
        s.parked->GetWorld()->DestroyBody(s.parked);
        s.parked = nullptr;
    }
    if (b2Body* body = s.parked) {
        // The body kept from its last time in comes back with the settings of now, as a new one would.
        s.parked = nullptr;
        body->SetType(ToB2(rb.bodyType));
        body->SetTransform(ToB2(t.position().xy()), t.rotation() * kDegToRad);
        body->SetFixedRotation(rb.fixedRotation);
        body->SetLinearVelocity(ToB2(s.velocity));
        body->SetAngularVelocity(s.angularVelocity);
        body->SetLinearDamping(rb.linearDrag);
        body->SetAngularDamping(rb.angularDrag);
        body->SetBullet(rb.continuous);
        body->SetEnabled(true);
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        s.body = body;
    } else {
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
        s.body = m.world.CreateBody(&def);
    }
    ++m.shapeChanges;
    s.syncedVersion = t.version();
    s.hasMoveTarget = s.hasMoveRotation = s.restoreVelocity = s.restoreAngular = false;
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
    m.Flush();
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
    Impl& m = *_impl;
    auto& s = rb._state;
    if (!s.body) return;
    // Keep the body's own velocity (not a pending move's) for when it comes back.
    if (!s.restoreVelocity) s.velocity = FromB2(s.body->GetLinearVelocity());
    if (!s.restoreAngular) s.angularVelocity = s.body->GetAngularVelocity();
    s.restoreVelocity = s.restoreAngular = false;
    if (keepBodies) {
        // The shapes go (each ending its contacts), the body stays, switched off, for the next time in.
        while (b2Fixture* f = s.body->GetFixtureList()) {
            Collider2D* c = ColliderOf(f);
            if (c->_state.dirty) {
                std::erase(m.dirty, c);
                c->_state.dirty = false;
            }
            if (c->_state.body == s.body && !c->_state.fixtures.empty()) {
                m.DestroyFixtures(*c);
            } else {
                s.body->DestroyFixture(f);
            }
            c->_state.fixtures.clear();
            c->_state.body = nullptr;
            c->_state.rigidbody = nullptr;
        }
        s.body->SetEnabled(false);
        s.parked = s.body;
    } else {
        for (b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* c = ColliderOf(f);
            c->_state.fixtures.clear();
            c->_state.body = nullptr;
            c->_state.rigidbody = nullptr;
        }
        m.world.DestroyBody(s.body);
    }
    ++m.shapeChanges;
    s.body = nullptr;
    // Swap-remove keeps the list dense; the order of bodies does not matter.
    const std::size_t i = static_cast<std::size_t>(s.index);
    m.bodies[i] = m.bodies.back();
    m.bodies[i]->_state.index = static_cast<std::int32_t>(i);
    m.bodies.pop_back();
    s.index = -1;
    m.Flush();
}

void Physics2D::ForgetBody(Rigidbody2D& rb) {
    RemoveBody(rb);
    auto& s = rb._state;
    if (!s.parked) return;
    s.parked->GetWorld()->DestroyBody(s.parked);  // switched off: no shapes, no contacts
    s.parked = nullptr;
}

void Physics2D::AddCollider(Collider2D& c) {
    if (c._state.body) return;
    _impl->Attach(c);
    _impl->Flush();
}

void Physics2D::RemoveCollider(Collider2D& c) {
    if (c._state.dirty) {
        std::erase(_impl->dirty, &c);
        c._state.dirty = false;
    }
    _impl->Detach(c);
    _impl->Flush();
}

void Physics2D::ForgetCollider(Collider2D& c) {
    RemoveCollider(c);
    _impl->ReleaseSlot(c);
}

void Physics2D::MarkDirty(Collider2D& c) {
    if (c._state.dirty || !c._state.body) return;
    c._state.dirty = true;
    _impl->dirty.push_back(&c);
}

}  // namespace rs
