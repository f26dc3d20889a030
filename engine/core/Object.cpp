#include "engine/core/Object.h"

#include <vector>

namespace rs {
namespace {
struct ObjectTable {
    std::vector<Object*> objects;
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;

    ObjectId Allocate(Object* o) {
        std::uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(objects.size());
            objects.push_back(nullptr);
            generations.push_back(0);
        }
        objects[slot] = o;
        if (++generations[slot] == 0) generations[slot] = 1;
        ++live;
        return {slot, generations[slot]};
    }
    void Release(ObjectId id) {
        if (id.slot >= objects.size() || generations[id.slot] != id.generation) return;
        objects[id.slot] = nullptr;
        ++generations[id.slot];
        if (generations[id.slot] == 0) generations[id.slot] = 1;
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

Object* Object::Find(ObjectId id) {
    ObjectTable& t = Table();
    if (id.generation == 0 || id.slot >= t.objects.size() || t.generations[id.slot] != id.generation) return nullptr;
    return t.objects[id.slot];
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace rs
