/*
 * Hands each object a slot and a generation on construction and takes the slot back on
 * destruction, keeping the view that Object::Find reads up to date.
 */
#include "engine/core/Object.h"

#include <vector>

namespace rs {
namespace {
struct ObjectTable {
    std::vector<detail::ObjectSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;

    ~ObjectTable() { detail::gObjectSlots = {}; }

    ObjectId Allocate(Object* o) {
        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
            // Growing may move the array, so the published pointer and count are renewed; reusing
            // a slot moves nothing.
            detail::gObjectSlots = {slots.data(), slots.size()};
        }
        detail::ObjectSlot& s = slots[slot];
        s.object = o;
        if (++s.generation == 0) s.generation = 1;
        ++live;
        return {slot, s.generation};
    }
    void Release(ObjectId id) {
        if (id.slot >= slots.size() || slots[id.slot].generation != id.generation) return;
        detail::ObjectSlot& s = slots[id.slot];
        s.object = nullptr;
        // The generation moves on at release and again at reuse: 1 for the first owner, 2 while
        // free, 3 for the next. Zero is skipped.
        if (++s.generation == 0) s.generation = 1;
        freeSlots.push_back(id.slot);
        --live;
    }
};
ObjectTable& Table() {
    static ObjectTable table;
    return table;
}
}  // namespace

Object::Object() : _id(Table().Allocate(this)) {}
Object::Object(const Object&) : _id(Table().Allocate(this)) {}
Object::~Object() { Table().Release(_id); }

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace rs
