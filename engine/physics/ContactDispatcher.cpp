/*
 * Turns Box2D's contact events into enter and exit callbacks in two stages, since the Box2D world
 * is locked during its step and a callback may want to change it. Record copies what a callback
 * will need into an Event, as the contact itself may be gone by then. Flush later runs the queue
 * through Process, which resolves both colliders, counts the touching shapes of the pair and calls
 * back for the first begin and the last end. A collider needs its slot before its fixtures can
 * touch anything, because Record reads slot and generation from it.
 */
#include "engine/physics/ContactDispatcher.h"

#include "engine/core/Entity.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace rs {
namespace {
using physics::ColliderOf;
using physics::FromB2;

/// Calls `call` for each component of the collider's entity, and of its body's entity when that is another,
/// that overrides the callback `bit`.
template <class F>
void ForEachReceiver(Collider2D& self, Rigidbody2D* rb, std::uint16_t bit, F&& call) {
    Entity& e = self.entity();
    auto visit = [&](Entity& target) {
        const auto& comps = target.components();
        // Goes by index and checks the size each time round, since a callback may add components
        // and an iterator would not survive that.
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component& c = *comps[i];
            if (ComponentCallbacks::Wants(c, bit)) call(c);
        }
    };
    visit(e);
    // A body on the collider's own entity is skipped here, or its components would be called
    // twice.
    if (rb && &rb->entity() != &e) visit(rb->entity());
}
}  // namespace

ContactDispatcher::ContactDispatcher() { _events.reserve(1024); }

// Generation 0 means "no slot", so the counter skips it when it wraps. Taking and releasing both
// raise it: a slot first taken at 1 goes to 2 on release and to 3 when taken again, and a record
// that holds 1 no longer resolves.
void ContactDispatcher::EnsureSlot(Collider2D& c) {
    if (c._state.generation != 0) return;
    std::uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back({nullptr, 0});
    }
    Slot& s = _slots[slot];
    s.collider = &c;
    if (++s.generation == 0) s.generation = 1;
    c._state.slot = slot;
    c._state.generation = s.generation;
}

void ContactDispatcher::ReleaseSlot(Collider2D& c) {
    if (c._state.generation == 0) return;
    Slot& s = _slots[c._state.slot];
    s.collider = nullptr;
    if (++s.generation == 0) s.generation = 1;
    _freeSlots.push_back(c._state.slot);
    c._state.generation = 0;
}

// Changes only the colliders: with generation 0, a later ReleaseSlot returns before it reads the
// slot table. Colliders still named in the slots must be alive here.
void ContactDispatcher::ForgetSlots() {
    for (auto& s : _slots) {
        if (s.collider) s.collider->_state.generation = 0;
    }
}

Collider2D* ContactDispatcher::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (generation == 0 || slot >= _slots.size() || _slots[slot].generation != generation) return nullptr;
    return _slots[slot].collider;
}

void ContactDispatcher::Record(b2Contact* contact, bool begin) {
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
        // Read now, before the solver changes them, so that a callback gets the velocities of the
        // impact.
        e.velocityA = fa->GetBody()->GetLinearVelocity();
        e.velocityB = fb->GetBody()->GetLinearVelocity();
    }
    if (!begin && _deferEnds) {
        _deferredEnds.push_back(e);
    } else {
        _events.push_back(e);
    }
}

// Ends of remade shapes go behind the begins of the new ones. For a pair that still touches the
// count then runs 1, 2, 1 and never reaches 0, so neither exit nor enter is raised; the other
// order would raise both.
void ContactDispatcher::TakeDeferredEnds() {
    _events.insert(_events.end(), _deferredEnds.begin(), _deferredEnds.end());
    _deferredEnds.clear();
}

void ContactDispatcher::Flush() {
    if (_flushing) return;  // a callback removed something; the running flush reaches its ends
    _flushing = true;
    for (std::size_t i = 0; i < _events.size(); ++i) {
        // A copy, because a callback may record more events and the vector may move as it grows.
        const Event e = _events[i];
        Process(e);
    }
    _events.clear();
    _flushing = false;
}

void ContactDispatcher::Process(const Event& e) {
    const std::uint64_t key = PairTable::Key(e.slotA, e.slotB);
    Collider2D* a = Resolve(e.slotA, e.genA);
    Collider2D* b = Resolve(e.slotB, e.genB);
    if (e.begin) {
        // A callback earlier in this flush may have taken one of them out of the world.
        if (!a || !b || !a->isInWorld() || !b->isInWorld()) return;
        // A pair touching through two shapes counts 1, 2 and enters on the first; its ends count
        // 1, 0 and exit on the second.
        if (_pairs.Increment(key) != 1) return;
    } else {
        // Counts down before looking at the colliders, so a pair is not left counted as touching
        // when one of them is gone.
        if (_pairs.Decrement(key) != 0) return;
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

void ContactDispatcher::Fill(Collision2D& k, Collider2D& self, Collider2D& other, const Event& e, bool selfIsA) {
    k.collider = &self;
    k.rigidbody = self._state.rigidbody;
    k.otherCollider = &other;
    k.otherEntity = &other.entity();
    k.otherRigidbody = other._state.rigidbody;
    k.contactCount = e.begin ? e.pointCount : 0;
    // The stored normal runs from A to B, while the receiver's must point toward itself. With A to
    // the left of B, A gets (-1, 0) and B gets (1, 0).
    const b2Vec2 n = selfIsA ? -e.normal : e.normal;
    for (int i = 0; i < k.contactCount; ++i) {
        k.contacts[i].point = FromB2(e.points[i]);
        k.contacts[i].normal = FromB2(n);
        k.contacts[i].separation = e.separations[i];
    }
    // The other's velocity less the receiver's: with A at 3 and B at 1 along x, A is told -2 and B
    // is told 2.
    const b2Vec2 rel = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    k.relativeVelocity = e.begin ? FromB2(rel) : Vec2{};
}

void ContactDispatcher::RaiseTrigger(Collider2D& self, Collider2D& other, std::uint16_t bit) {
    ForEachReceiver(self, self._state.rigidbody, bit, [&](Component& c) {
        if (bit == kCallbackTriggerEnter) {
            ComponentCallbacks::TriggerEnter(c, other);
        } else {
            ComponentCallbacks::TriggerExit(c, other);
        }
    });
}

void ContactDispatcher::RaiseCollision(Collider2D& self, const Collision2D& k, std::uint16_t bit) {
    ForEachReceiver(self, self._state.rigidbody, bit, [&](Component& c) {
        if (bit == kCallbackCollisionEnter) {
            ComponentCallbacks::CollisionEnter(c, k);
        } else {
            ComponentCallbacks::CollisionExit(c, k);
        }
    });
}

}  // namespace rs
