#pragma once
// Base of everything that lives in a scene (entities and components). Every object has an id made of a slot and
// a generation; a Ref holds the id and reads as none once the object is gone, even if the slot is reused.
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

}  // namespace rs
