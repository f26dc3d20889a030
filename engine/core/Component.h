#pragma once
// Base of every behaviour. A component lives on one entity and is driven by the runtime's callbacks:
//   Awake        once, when it first exists on an entity active in the hierarchy (or on the first activation)
//   OnEnable     each time it becomes enabled and active (also right after Awake)
//   OnDisable    each time it stops being enabled and active (also before destruction)
//   Start        once, before the first frame update in which it is enabled
//   FixedUpdate  every fixed step (0.02 s of scaled time)
//   Update       every frame
//   LateUpdate   every frame, after the updates, routines and tweens
//   OnCollision/OnTrigger Enter/Exit  after a physics step
//   OnDestroy    once, when it is destroyed (only if Awake ran)
// Components are made through their entity (AddComponent) and destroyed through Destroy; never by new/delete.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace rs {

class Entity;
class Transform;
class Coroutine;
struct Collision2D;
class Collider2D;

/// Stops one running routine; default-made handles name none.
struct CoroutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    constexpr explicit operator bool() const { return generation != 0; }
    constexpr bool operator==(const CoroutineHandle&) const = default;
};

class Component : public Object {
public:
    Component() = default;
    /// A copy belongs to no entity yet and has seen no callback.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Entity& entity() const { return *_entity; }
    Transform& transform() const;
    const ComponentType& type() const { return *_type; }

    /// The component's own switch. Disabled components get no per-frame callbacks.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its entity active in the hierarchy (and the component has been woken).
    bool isActiveAndEnabled() const { return _enabledInWorld; }

    // Look-ups on the same entity, its ancestors or its descendants (see Entity for the rules).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    /// Runs a routine owned by this component until its first wait, then once per frame after the updates.
    /// Refused with a warning (returns an empty handle) when the entity is inactive.
    CoroutineHandle StartCoroutine(Coroutine routine);
    /// Stops the routine (no-op for an empty or finished handle) and clears the handle.
    void StopCoroutine(CoroutineHandle& handle);
    void StopAllCoroutines();
    static bool IsRunning(CoroutineHandle handle);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D& collision);
    virtual void OnCollisionExit2D(const Collision2D& collision);
    virtual void OnTriggerEnter2D(Collider2D& other);
    virtual void OnTriggerExit2D(Collider2D& other);

private:
    friend class Runtime;
    friend class Entity;
    friend class ComponentCallbacks;
    friend class CoroutineScheduler;

    void NotOverridden(std::uint16_t bit);

    Entity* _entity = nullptr;
    const ComponentType* _type = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledInWorld = false;
    bool _destroyRequested = false;
    bool _startQueued = false;
    std::int32_t _listSlot[3] = {-1, -1, -1};
    std::int32_t _routines = 0;
};

/// Entry points for engine services that raise callbacks on components (physics contacts).
class ComponentCallbacks {
public:
    /// True when the type of `c` may have a contact callback of this kind (see CallbackBits).
    static bool Wants(const Component& c, std::uint16_t bit) { return (c._type->callbacks & bit) != 0; }
    static void CollisionEnter(Component& c, const Collision2D& k) { c.OnCollisionEnter2D(k); }
    static void CollisionExit(Component& c, const Collision2D& k) { c.OnCollisionExit2D(k); }
    static void TriggerEnter(Component& c, Collider2D& o) { c.OnTriggerEnter2D(o); }
    static void TriggerExit(Component& c, Collider2D& o) { c.OnTriggerExit2D(o); }
};

}  // namespace rs

#include "engine/core/Entity.h"
