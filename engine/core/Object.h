#pragma once
// Base of everything that lives in a scene (entities and components). Every object has an id made of a slot and
// a generation; a Ref holds the id and reads as none once the object is gone, even if the slot is reused.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rs {

/// Identity of a live object. Ids of destroyed objects never come back (the generation moves on).
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  ///< 0 means "no object".
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object();
    /// A copy is a new object with its own id.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId id() const { return _id; }

    /// The live object behind an id, or nullptr when it has been destroyed.
    static Object* Find(ObjectId id);
    static bool IsAlive(ObjectId id) { return Find(id) != nullptr; }
    /// Number of objects alive in the process (leak checks in tests).
    static std::size_t LiveCount();

private:
    ObjectId _id;
};

namespace detail {
/// One slot of the table of live objects: the object and the generation its id must carry. Both sit side by
/// side, so a look-up (every Ref read) touches one place in memory.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
/// The table's slots as look-ups read them (kept by the table in Object.cpp as it grows).
struct ObjectSlots {
    const ObjectSlot* slots = nullptr;
    std::size_t count = 0;
};
inline ObjectSlots gObjectSlots;
}  // namespace detail

inline Object* Object::Find(ObjectId id) {
    const detail::ObjectSlots& t = detail::gObjectSlots;
    if (id.generation == 0 || id.slot >= t.count) return nullptr;
    const detail::ObjectSlot& s = t.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace rs
