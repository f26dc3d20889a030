#pragma once
// A reference to an entity or component that reads as none once its target is destroyed: never a dangling
// pointer. A pooled entity that is only deactivated is still alive, so references to it stay valid.
#include <type_traits>

#include "engine/core/Object.h"

namespace rs {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _id(other.id()) {}

    /// The target, or nullptr when there is none or it has been destroyed.
    T* get() const {
        Object* o = Object::Find(_id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    ObjectId id() const { return _id; }
    /// Points the reference at another object by id (used when templates are copied and their inner
    /// references are moved over to the copy). The caller guarantees the id names a T.
    void Rebind(ObjectId id) { _id = id; }
    void Reset() { _id = {}; }

    bool operator==(const Ref& o) const { return _id == o._id; }
    bool operator==(const T* p) const { return get() == p; }

private:
    ObjectId _id;
};

}  // namespace rs
