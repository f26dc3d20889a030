#pragma once
// Physics internals: hears Box2D's contact begins and ends during a step, only recording them, and after the
// step calls the colliders' components back (OnCollisionEnter2D/Exit2D, OnTriggerEnter2D/Exit2D), one enter and
// one exit per pair of colliders however many shapes touch. Colliders are named in the records by a slot and a
// generation, so a collider gone (or its slot taken again) before the callbacks is never called.
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/PairTable.h"

namespace rs {

class Collider2D;
struct Collision2D;

class ContactDispatcher final : public b2ContactListener {
public:
    ContactDispatcher();

    /// Gives the collider a slot (once; it keeps it until ReleaseSlot).
    void EnsureSlot(Collider2D& c);
    /// The collider goes: records that still name it are dropped.
    void ReleaseSlot(Collider2D& c);
    /// Clears the slot of every collider that has one (the world goes before its colliders).
    void ForgetSlots();

    /// While on, ends are held back (shapes remade before a step) until TakeDeferredEnds.
    void DeferEnds(bool on) { _deferEnds = on; }
    /// Queues the held-back ends after what the step recorded.
    void TakeDeferredEnds();
    /// Calls back for everything recorded, in order. A callback that adds or removes colliders records more,
    /// which this same flush reaches.
    void Flush();

    /// Pairs of colliders touching now.
    std::size_t touchingPairCount() const { return _pairs.size(); }

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

private:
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

    void Record(b2Contact* contact, bool begin);
    Collider2D* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    void Process(const Event& e);
    static void Fill(Collision2D& k, Collider2D& self, Collider2D& other, const Event& e, bool selfIsA);
    static void RaiseTrigger(Collider2D& self, Collider2D& other, std::uint16_t bit);
    static void RaiseCollision(Collider2D& self, const Collision2D& k, std::uint16_t bit);

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _freeSlots;
    std::vector<Event> _events;
    std::vector<Event> _deferredEnds;
    PairTable _pairs;
    bool _deferEnds = false;
    bool _flushing = false;
};

}  // namespace rs
